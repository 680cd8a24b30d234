-- Players, matches, their entries, submissions and the players' own progression values.
CREATE TABLE players (
  id BIGINT GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
  name TEXT NOT NULL,
  token_hash TEXT NOT NULL UNIQUE,
  balance BIGINT NOT NULL,
  created_at BIGINT NOT NULL
);

CREATE TABLE matches (
  id BIGINT GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
  code TEXT NOT NULL UNIQUE,
  seed BIGINT NOT NULL,
  kind TEXT NOT NULL CHECK (kind IN ('practice', 'cash')),
  length_s BIGINT NOT NULL,
  fee BIGINT NOT NULL,
  prize BIGINT NOT NULL,
  opens_at BIGINT NOT NULL,
  closes_at BIGINT NOT NULL,
  created_by BIGINT NOT NULL REFERENCES players (id),
  settled BIGINT NOT NULL DEFAULT 0,
  winner_id BIGINT NOT NULL DEFAULT 0
);
CREATE INDEX matches_due ON matches (settled, closes_at);
CREATE INDEX matches_winner ON matches (winner_id);

CREATE TABLE entries (
  match_id BIGINT NOT NULL REFERENCES matches (id),
  player_id BIGINT NOT NULL REFERENCES players (id),
  joined_at BIGINT NOT NULL,
  PRIMARY KEY (match_id, player_id)
);

CREATE TABLE submissions (
  id BIGINT GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
  match_id BIGINT NOT NULL REFERENCES matches (id),
  player_id BIGINT NOT NULL REFERENCES players (id),
  idempotency_key TEXT NOT NULL,
  score BIGINT NOT NULL,
  recording TEXT NOT NULL,
  submitted_at BIGINT NOT NULL,
  status TEXT NOT NULL CHECK (status IN ('pending', 'verified', 'rejected')),
  verified_score BIGINT,
  reason TEXT NOT NULL DEFAULT '',
  claimed_by TEXT NOT NULL DEFAULT '',
  lease_until BIGINT NOT NULL DEFAULT 0,
  attempts BIGINT NOT NULL DEFAULT 0,
  decided_at BIGINT NOT NULL DEFAULT 0,
  UNIQUE (match_id, player_id),
  UNIQUE (player_id, idempotency_key)
);
CREATE INDEX submissions_queue ON submissions (status, id);

CREATE TABLE progression (
  player_id BIGINT NOT NULL REFERENCES players (id),
  space TEXT NOT NULL,
  item TEXT NOT NULL,
  value TEXT NOT NULL,
  PRIMARY KEY (player_id, space, item)
);
