-- Cost documents: purchases that are not stock (services, utilities,
-- supplies) with their free-text lines and their payments. Lines and
-- payments go with their header.
create table if not exists nagldokkoszt (
  nagldokkosztid integer not null primary key,
  datawyst timestamp,
  datawystdokkoszt date,
  dataterminzaplaty date,
  nrdok varchar(48),
  nrdokkoszt varchar(128),
  typdok integer default 0,
  stan integer default 0,
  kontrahentid integer default 0,
  formaplid integer default 0,
  wartbrutto numeric(12,4) default 0,
  wartvat numeric(12,4) default 0,
  wartnetto numeric(12,4) default 0,
  uzytkownikid integer
);
create sequence if not exists seq_nagldokkosztid;
create index if not exists idx_nagldokkoszt_kontrahent on nagldokkoszt (kontrahentid, upper(nrdokkoszt));

create table if not exists pozdokkoszt (
  pozdokkosztid integer not null primary key,
  nagldokkosztid integer not null references nagldokkoszt (nagldokkosztid) on delete cascade,
  nazwapozycji varchar(255),
  poztowid integer default 0,
  ilosc numeric(12,4),
  cenabrutto numeric(12,4) default 0,
  wartbrutto numeric(12,4) default 0,
  wartnetto numeric(12,4) default 0,
  wartvat numeric(12,4) default 0,
  jmid integer default 0,
  vatid integer default 0,
  vatsymbol integer default 0,
  vatprocent numeric(12,4) default 0
);
create sequence if not exists seq_pozdokkosztid;
create index if not exists idx_pozdokkoszt_nagl on pozdokkoszt (nagldokkosztid);

create table if not exists dokkosztzaplata (
  dokkosztzaplataid integer not null primary key,
  nagldokkosztid integer not null references nagldokkoszt (nagldokkosztid) on delete cascade,
  datawyst date,
  opis varchar(255),
  kwota numeric(12,4) default 0
);
create sequence if not exists seq_dokkosztzaplataid;
create index if not exists idx_dokkosztzaplata_nagl on dokkosztzaplata (nagldokkosztid);

do $$
declare
  t record;
begin
  for t in select * from (values ('nagldokkoszt', 'trig_nagldokkoszt_bins', 'seq_nagldokkosztid', 'nagldokkosztid'),
                                 ('pozdokkoszt', 'trig_pozdokkoszt_bins', 'seq_pozdokkosztid', 'pozdokkosztid'),
                                 ('dokkosztzaplata', 'trig_dokkosztzaplata_bins', 'seq_dokkosztzaplataid',
                                  'dokkosztzaplataid'))
                         as v(tab, trg, seq, keycol) loop
    if not exists (select 1 from pg_trigger where tgname = t.trg) then
      execute format('create trigger %I before insert on %I for each row execute function vask_fill_key_guarded(%L, %L)',
                     t.trg, t.tab, t.seq, t.keycol);
    end if;
  end loop;
end $$;
