-- The classic stocktaking: one header per count and one line per goods item
-- (or per barcode that matched no goods), deleted with their header.
create table if not exists naglrem (
  naglremid integer primary key,
  data timestamp,
  status integer default 0,
  grupaid integer default 0,
  nagldokrozchid integer
);
create sequence if not exists seq_naglrem;
create table if not exists pozrem (
  pozremid integer primary key,
  naglremid integer not null references naglrem (naglremid) on delete cascade,
  poztowid integer default 0,
  ean varchar(30),
  iloscakt numeric(14,4),
  iloscewid numeric(14,4) default 0,
  uzgodnione integer default 0,
  dataodczytu date,
  cenajed numeric(14,4) default 0,
  cenazak numeric(14,4) default 0
);
create sequence if not exists seq_pozrem;
create unique index if not exists uq_pozrem_towar on pozrem (naglremid, poztowid) where poztowid > 0;
create unique index if not exists uq_pozrem_ean on pozrem (naglremid, ean) where poztowid = 0;

do $$
declare
  t record;
begin
  for t in select * from (values ('naglrem', 'trig_naglrem_bins', 'seq_naglrem', 'naglremid'),
                                 ('pozrem', 'trig_pozrem_bins', 'seq_pozrem', 'pozremid'))
                         as v(tab, trg, seq, keycol) loop
    if not exists (select 1 from pg_trigger where tgname = t.trg) then
      execute format('create trigger %I before insert on %I for each row execute function vask_fill_key_guarded(%L, %L)',
                     t.trg, t.tab, t.seq, t.keycol);
    end if;
  end loop;
end $$;

-- A goods item's batches, receipt lines and barcodes, as the stocktaking
-- (and every stock reading by item) looks them up.
create index if not exists idx_pozmag_poztowid on pozmag (poztowid);
create index if not exists idx_pozdokprzych_poztowid on pozdokprzych (poztowid);
create index if not exists idx_kodkreskowy_recid on kodkreskowy (tableid, recid);
