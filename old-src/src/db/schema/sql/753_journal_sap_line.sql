-- The journal's lines carry the accounting system's line number; the cash
-- report reads the lines numbered 0. Upgraded databases got the column from
-- the alter-table step already.
alter table journalentryline add column if not exists saplineid integer;
