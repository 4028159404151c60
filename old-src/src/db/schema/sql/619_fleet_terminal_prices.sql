-- Fleet data of terminal transactions, states of receipt corrections, outside
-- ids of mobile payments, the last fuelling of a dispenser, sale line of a fuelling.
alter table if exists tank_eftpostr add column if not exists flota_poztowid integer;
alter table if exists tank_eftpostr add column if not exists flota_cena numeric(10,4);
alter table if exists tank_eftpostr add column if not exists flota_licznikkm varchar(64);
alter table if exists tank_eftpostr add column if not exists flota_nrrejestracyjny varchar(64);
alter table if exists tank_eftpostr add column if not exists flota_tickettrnumber varchar(255);
alter table if exists naglkorprzych add column if not exists standokumentu integer default 0;
alter table if exists tmob add column if not exists externalid varchar(50);
alter table if exists dispstate add column if not exists kidostatnietankowanie integer default 0;
alter table if exists tankowania add column if not exists poztrsprzid integer default 0;
alter table if exists rabaty alter column rabatwartosc type numeric(14,4);
