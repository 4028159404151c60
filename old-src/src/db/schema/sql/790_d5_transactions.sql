-- The day's transactions the daily report (D5) reads: one row per sold,
-- received or moved line, written by the tills (fixtures in the tests).
-- Quantities in litres or pieces and amounts in zloty, as decimals; the type
-- codes with a K suffix are the corrections of the code without it. And the
-- cash kiosk's cash counted for the next report.

create sequence if not exists seq_transakcje;
create table if not exists transakcje (
  transakcjeid integer primary key,
  typtransakcji varchar(4) not null,
  typdok integer,
  data timestamp not null,
  poztowid integer,
  ilosc numeric(14,4) not null default 0,
  cenabrutto numeric(14,4) not null default 0,
  wartoscbrutto numeric(14,2) not null default 0,
  wartoscnetto numeric(14,2) not null default 0,
  vat integer,
  ean varchar(20),
  idzrt varchar(20),
  poztownazwa varchar(1024),
  danedod1 varchar(64),
  danedod2 varchar(64),
  primarydokid integer,
  nrtransterminal varchar(64)
);
do $$ begin
  if not exists (select 1 from pg_trigger where tgname = 'trig_transakcje_bins') then
    create trigger trig_transakcje_bins before insert on transakcje
      for each row execute function vask_fill_key('seq_transakcje', 'transakcjeid');
  end if;
end $$;
create index if not exists idx_transakcje_data on transakcje (data, typtransakcji);

create sequence if not exists seq_zuverazagotowka;
create table if not exists zuverazagotowka (
  id integer primary key default nextval('seq_zuverazagotowka'),
  d5gotowka numeric(14,2) not null default 0
);
