-- Contractor flags, purchase data of receipt corrections, users of fuellings.
alter table if exists kontrahent add column if not exists firma integer default 1;
alter table if exists kontrahent add column if not exists zweryfikowano integer default 0;
alter table if exists naglkorprzych add column if not exists datawplywudokzak timestamp;
alter table if exists naglkorprzych add column if not exists datawystdokzak timestamp;
alter table if exists naglkorprzych add column if not exists terminpl integer;
alter table if exists naglkorprzych add column if not exists formaplid integer;
alter table if exists naglkorprzych add column if not exists nrdokzak varchar(50);
alter table if exists nagldokprzychs add column if not exists datawplywudokzak timestamp;
alter table if exists tank_tr add column if not exists uzytkownikid integer default 0;
alter table if exists tank_tr add column if not exists klientbo_nrzlecenia varchar(32);
