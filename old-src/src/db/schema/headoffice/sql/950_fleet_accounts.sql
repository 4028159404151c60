-- What the head office's fleet-account keeping reads beside the accounts:
-- the customers' short name and recipient type, the settled amount and the
-- closing flag of an authorisation, and the users who book on the accounts.
alter table kontrahenth add column if not exists nazwaskr varchar(60);
alter table kontrahenth add column if not exists typodbiorcy integer default 0;
create or replace view kontrahentakt as
  select h.* from kontrahenth h
  where h.kontrahenthid = (select max(x.kontrahenthid) from kontrahenth x where x.kontrahentid = h.kontrahentid);

alter table flota_operacje add column if not exists kwotatrans numeric(14,2) default 0;
alter table flota_operacje add column if not exists zamknieta integer default 0;

create sequence if not exists seq_uzytkownik;
create table if not exists uzytkownik (
  id integer primary key,
  nazwisko varchar(60),
  imie varchar(60),
  aktywny integer default 1
);
create or replace trigger trig_uzytkownik_bins before insert on uzytkownik
  for each row execute function vask_fill_key('seq_uzytkownik');
