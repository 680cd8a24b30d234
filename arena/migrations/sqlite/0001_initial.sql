-- Players, matches, their entries, submissions and the players' own progression values.
CREATE TABLE players (
  id INTEGER PRIMARY KEY,
  name TEXT NOT NULL,
  token_hash TEXT NOT NULL UNIQUE,
  balance INTEGER NOT NULL,
  created_at INTEGER NOT NULL
);

CREATE TABLE matches (
  id INTEGER PRIMARY KEY,
  code TEXT NOT NULL UNIQUE,
  seed INTEGER NOT NULL,
  kind TEXT NOT NULL CHECK (kind IN ('practice', 'cash')),
  length_s INTEGER NOT NULL,
  fee INTEGER NOT NULL,
  prize INTEGER NOT NULL,
  opens_at INTEGER NOT NULL,
  closes_at INTEGER NOT NULL,
  created_by INTEGER NOT NULL REFERENCES players (id),
  settled INTEGER NOT NULL DEFAULT 0,
  winner_id INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX matches_due ON matches (settled, closes_at);
CREATE INDEX matches_winner ON matches (winner_id);

CREATE TABLE entries (
  match_id INTEGER NOT NULL REFERENCES matches (id),
  player_id INTEGER NOT NULL REFERENCES players (id),
  joined_at INTEGER NOT NULL,
  PRIMARY KEY (match_id, player_id)
);

CREATE TABLE submissions (
  id INTEGER PRIMARY KEY,
  match_id INTEGER NOT NULL REFERENCES matches (id),
  player_id INTEGER NOT NULL REFERENCES players (id),
  idempotency_key TEXT NOT NULL,
  score INTEGER NOT NULL,
  recording TEXT NOT NULL,
  submitted_at INTEGER NOT NULL,
  status TEXT NOT NULL CHECK (status IN ('pending', 'verified', 'rejected')),
  verified_score INTEGER,
  reason TEXT NOT NULL DEFAULT '',
  claimed_by TEXT NOT NULL DEFAULT '',
  lease_until INTEGER NOT NULL DEFAULT 0,
  attempts INTEGER NOT NULL DEFAULT 0,
  decided_at INTEGER NOT NULL DEFAULT 0,
  UNIQUE (match_id, player_id),
  UNIQUE (player_id, idempotency_key)
);
CREATE INDEX submissions_queue ON submissions (status, id);

CREATE TABLE progression (
  player_id INTEGER NOT NULL REFERENCES players (id),
  space TEXT NOT NULL,
  item TEXT NOT NULL,
  value TEXT NOT NULL,
  PRIMARY KEY (player_id, space, item)
);
