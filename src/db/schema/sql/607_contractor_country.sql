-- Country code of a contractor and when it was verified.
alter table if exists kontrahent add column if not exists kodkraju varchar(2);
alter table if exists kontrahent add column if not exists kodkrajudatawer timestamp;
