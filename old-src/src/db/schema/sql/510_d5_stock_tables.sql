-- Tables and columns that the daily report code and the stock snapshot read
-- and write, where the record files above do not hold them yet.

create table if not exists nagltr (
  nagltrid integer primary key,
  nrparagonu varchar(40),
  data timestamp,
  datafisk timestamp,
  kontrahid integer,
  platnikid integer,
  nip varchar(20),
  odbiorca varchar(60)
);
create sequence if not exists seq_nagltr;
alter table nagltr add column if not exists barkonsumpcja integer default 0;
alter table nagltr add column if not exists autoid integer;
alter table nagltr add column if not exists nrrej varchar(20);
alter table nagltr add column if not exists status integer default 0;
alter table nagltr add column if not exists halanr integer;
alter table nagltr add column if not exists wydbonnr varchar(32);
alter table nagltr add column if not exists wydbonkwota numeric(12,4);
alter table nagltr add column if not exists stanobcy integer;

-- Payment forms of a document: tabledok 18 a sales document, 104 a POS transaction.
create table if not exists fpldok (
  id integer primary key,
  dokid integer,
  tabledok integer,
  formaplid integer,
  kwota numeric(14,4),
  kwotavat numeric(14,4),
  terminpl integer
);
create sequence if not exists seq_fpldok;
do $$ begin
  if not exists (select 1 from pg_trigger where tgname = 'trig_fpldok_bins') then
    create or replace trigger trig_fpldok_bins before insert on fpldok
      for each row execute function vask_fill_key('seq_fpldok');
  end if;
end $$;
create index if not exists idx_fpldok_dok on fpldok (dokid, tabledok);

-- Foreign-currency receipts with what is left of them.
create table if not exists walutaprzych (
  id integer primary key,
  data timestamp,
  walutaid integer,
  kurs numeric(14,4),
  ilosc numeric(14,4)
);
alter table walutaprzych add column if not exists zostalo numeric(14,4);
alter table walutaprzych add column if not exists kasaid integer;

-- Cash reports of a till.
create table if not exists naglrapkas (
  id integer primary key,
  kasaid integer,
  dataod timestamp,
  datado timestamp,
  gotowka numeric(14,2)
);
create index if not exists idx_naglrapkas_kasa on naglrapkas (kasaid, datado);

-- Foreign-currency stock of a D5 report.
create sequence if not exists seq_pozd5wal;
create table if not exists pozd5wal (
  pozd5walid integer primary key,
  nagld5id integer,
  walutaid integer,
  konilosc numeric(14,4),
  konkurs numeric(14,4)
);
alter table pozd5wal add column if not exists kasaid integer;
do $$ begin
  if not exists (select 1 from pg_trigger where tgname = 'trig_pozd5wal_bins') then
    create or replace trigger trig_pozd5wal_bins before insert on pozd5wal
      for each row execute function vask_fill_key('seq_pozd5wal', 'pozd5walid');
  end if;
end $$;

-- Lines of a stock snapshot (header nagstanmag).
create sequence if not exists seq_stany;
create table if not exists stany (
  stanyid integer primary key,
  data timestamp,
  naglid integer,
  ean varchar(20),
  ilosc numeric(14,4),
  brutto numeric(14,2),
  netto numeric(14,2),
  zakup numeric(14,2),
  vat numeric(10,2),
  jednmiary varchar(20),
  nazwanastacji varchar(1024),
  pozmagid integer,
  poztowid integer,
  pozdokprzychid integer,
  ilosctr integer
);
do $$ begin
  if not exists (select 1 from pg_trigger where tgname = 'trig_stany_bins') then
    create or replace trigger trig_stany_bins before insert on stany
      for each row execute function vask_fill_key_guarded('seq_stany', 'stanyid');
  end if;
end $$;
create index if not exists idx_stany_nagl on stany (naglid);

-- Fuel held for contractors at a D5 report, and entered on a date.
create table if not exists stanpalkontrahd5 (
  naglid integer not null,
  kontrahentid integer not null,
  poztowid integer not null,
  stan numeric(12,4),
  korekta numeric(12,4),
  constraint pkstanpalkontrahd5 primary key (naglid, kontrahentid, poztowid),
  constraint fkstanpalkontrahd5 foreign key (naglid) references naglrapd5 (id) on delete cascade
);
create index if not exists spks5_naglidkid on stanpalkontrahd5 (naglid, kontrahentid);

create table if not exists stanpalkontrah (
  kontrahentid integer not null,
  poztowid integer not null,
  stan numeric(12,4),
  data timestamp not null,
  constraint pkstanpalkontrah primary key (kontrahentid, poztowid, data)
);

-- Cash of each till at a D5 report.
create sequence if not exists seq_kasad5;
create table if not exists kasad5 (
  id integer,
  naglid integer,
  kasaid integer,
  kwota numeric(10,2),
  constraint pkkasad5 primary key (id),
  constraint fkkasad5_naglid foreign key (naglid) references naglrapd5 (id) on delete cascade
);
create index if not exists idx_kasad5nagid on kasad5 (naglid);
do $$ begin
  if not exists (select 1 from pg_trigger where tgname = 'trig_kasad5_bins') then
    create or replace trigger trig_kasad5_bins before insert on kasad5
      for each row execute function vask_fill_key_guarded('seq_kasad5');
  end if;
end $$;

-- Cash transfers between tills.
create sequence if not exists seq_przesmk;
create table if not exists przesmk (
  id integer,
  data timestamp not null,
  nrdok varchar(40) not null,
  uzytkownikid integer,
  kasaidod integer not null,
  kasaiddo integer not null,
  kwota numeric(10,2) not null,
  constraint pkprzesmk primary key (id)
);
create index if not exists idx_przesmkdata on przesmk (data);
create index if not exists idx_przesmkkasaidoddata on przesmk (kasaidod, data);
create index if not exists idx_przesmkkasaiddodata on przesmk (kasaiddo, data);
create index if not exists idx_przesmknrdok on przesmk (nrdok);
create index if not exists idx_przesmkuzytkownikiddata on przesmk (uzytkownikid, data);
do $$ begin
  if not exists (select 1 from pg_trigger where tgname = 'trig_przesmk_bins') then
    create or replace trigger trig_przesmk_bins before insert on przesmk
      for each row execute function vask_fill_key_guarded('seq_przesmk');
  end if;
end $$;

-- Payments of sales documents and receipts, one row per document and payment form.
create or replace view fpl as
  select distinct d.id, d.nrtransakcji, t.nagltrid, d.typdok, d.dotyczytypdok, d.data, d.nrdok,
         f.formaplid, fp.typ, fp.nazwa, f.terminpl, d.kasaid, f.kwota, f.kwotavat, d.kontrahid,
         d.uzytkownikid, d.standokumentu
    from nagldokrozch d
    join pozdokrozch p on p.nagldokrozchid = d.id
    left join nagltr t on t.nagltrid = p.nagltrid
    join fpldok f on f.dokid = d.id and f.tabledok = 18
    join formplat fp on fp.id = f.formaplid
   where d.typdok <> 17
  union all
  select distinct d.id, d.nrtransakcji, t.nagltrid, d.typdok, d.dotyczytypdok, d.datasprzedazy, d.nrdok,
         f.formaplid, fp.typ, fp.nazwa, f.terminpl, d.kasaid, f.kwota, f.kwotavat, d.kontrahid,
         d.uzytkownikid, d.standokumentu
    from nagldokrozch d
    join pozdokrozch p on p.nagldokrozchid = d.id
    left join nagltr t on t.nagltrid = p.nagltrid
    join fpldok f on f.dokid = d.id and f.tabledok = 18
    join formplat fp on fp.id = f.formaplid
   where d.typdok = 17
  union all
  select distinct t.nagltrid, s.numer, t.nagltrid, s.typdok,
         case when coalesce(s.dokwtornyid, 0) = 0 then 0 else 1 end, s.data, t.nrparagonu,
         f.formaplid, fp.typ, fp.nazwa, f.terminpl, s.kasaid, f.kwota, f.kwotavat, t.kontrahid,
         s.uzytkownikid, 0
    from poztrsprz s
    join pozdokrozch p on p.poztransakcid = s.id
    join nagltr t on t.nagltrid = p.nagltrid
    join fpldok f on f.dokid = t.nagltrid and f.tabledok = 104
    join formplat fp on fp.id = f.formaplid
   where s.typdok in (12, 31);
