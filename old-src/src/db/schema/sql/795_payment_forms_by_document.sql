-- A document's payment rows with their forms in the index alone: the daily
-- report looks up each transaction of the day's payment form, and a lookup
-- that visits no table row stays as quick as the payments grow. Replaces the
-- index on document and table only; safe to run again.
create index if not exists idx_fpldok_dokforma on fpldok (dokid, tabledok, formaplid);
drop index if exists idx_fpldok_dok;
