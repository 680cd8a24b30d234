/*
 * Checks that each open LogCapture gets the lines logged and drops the oldest beyond kKept, and
 * that clearing one leaves the other alone.
 */
#include "platform/Log.h"

#include <gtest/gtest.h>

#include <string>

using namespace platform;

namespace {

TEST(LogTest, ACaptureKeepsTheMostRecentLinesForEveryCaptureOpen) {
  LogCapture outer;
  Log::Info("before");
  LogCapture inner;
  const std::size_t written = LogCapture::kKept + 3;
  for (std::size_t i = 0; i < written; ++i)
    Log::Warning("line " + std::to_string(i));
  for (const LogCapture* capture : {&outer, &inner}) {
    ASSERT_EQ(capture->Lines().size(), LogCapture::kKept);
    EXPECT_EQ(capture->Lines().front().text, "line 3");
    EXPECT_EQ(capture->Lines().back().text, "line " + std::to_string(written - 1));
  }
  EXPECT_FALSE(outer.Contains("before"));
  inner.Clear();
  Log::Error("after");
  EXPECT_EQ(inner.Lines().size(), 1u);
  EXPECT_TRUE(outer.Contains("after"));
}

}  // namespace
