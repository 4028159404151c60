-- Work orders: a numbered licence to issue fluids up to a quantity per item,
-- for one mechanic or for all, and the issues made against its positions.
create table if not exists nagldokzlec (
  nagldokzlecid integer not null primary key,
  nrzlec numeric(15, 0),
  data timestamp,
  aktywny integer default 1,
  zrealizowany integer default 0,
  stan integer default 0,
  mechanikid integer default 0,
  userid integer default 0,
  wyslano integer default 0
);
create sequence if not exists seq_nagldokzlecid;
create index if not exists idx_nagldokzlec_nr on nagldokzlec (nrzlec, data);
alter table nagldokzlec add column if not exists zewnrzlec varchar(40);

create table if not exists pozdokzlec (
  pozdokzlecid integer not null primary key,
  nagldokzlecid integer not null references nagldokzlec (nagldokzlecid) on delete cascade,
  poztowid integer default 0,
  ilosczadana numeric(14, 4) default 0
);
create sequence if not exists seq_pozdokzlecid;
create index if not exists idx_pozdokzlec_nagl on pozdokzlec (nagldokzlecid);
alter table pozdokzlec add column if not exists zewnrpoz varchar(40);

create table if not exists pozzlecpozrozch (
  pozzlecpozrozchid integer not null primary key,
  pozdokzlecid integer not null references pozdokzlec (pozdokzlecid) on delete cascade,
  pozdokrozchid integer default 0,
  data timestamp,
  ilosc numeric(14, 4) default 0
);
create sequence if not exists seq_pozzlecpozrozchid;
create index if not exists idx_pozzlecpozrozch_poz on pozzlecpozrozch (pozdokzlecid);
alter table pozzlecpozrozch add column if not exists status integer default 0;

do $$
declare
  t record;
begin
  for t in select * from (values ('nagldokzlec', 'trig_nagldokzlec_bins', 'seq_nagldokzlecid', 'nagldokzlecid'),
                                 ('pozdokzlec', 'trig_pozdokzlec_bins', 'seq_pozdokzlecid', 'pozdokzlecid'),
                                 ('pozzlecpozrozch', 'trig_pozzlecpozrozch_bins', 'seq_pozzlecpozrozchid',
                                  'pozzlecpozrozchid'))
                         as v(tab, trg, seq, keycol) loop
    if not exists (select 1 from pg_trigger where tgname = t.trg) then
      execute format('create trigger %I before insert on %I for each row execute function vask_fill_key_guarded(%L, %L)',
                     t.trg, t.tab, t.seq, t.keycol);
    end if;
  end loop;
end $$;
