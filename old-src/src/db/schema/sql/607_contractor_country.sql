-- Country code of a contractor and when it was verified.
alter table if exists kontrahent add column if not exists kodkraju varchar(2);
alter table if exists kontrahent add column if not exists kodkrajudatawer timestamp;
-- Settings texts of up to 4000 characters.
alter table if exists rejestr alter column datas type varchar(4000);
