-- The card personalisation records take the columns of their export: the
-- export mark is null until the record is exported, then 1.
do $$
begin
  if exists (select 1 from information_schema.columns where table_name = 'perskki' and column_name = 'wyeksportowano') then
    alter table perskki rename column wyeksportowano to exported;
    alter table perskki alter column exported drop default;
    update perskki set exported = null where exported = 0;
  end if;
end $$;
alter table perskki add column if not exists exported integer;
alter table perskki add column if not exists bladzapisu integer;
alter table perskki add column if not exists nrtelkom varchar(20);
alter table perskki add column if not exists nip varchar(20);

-- The fleet terminal's product groups: their period as the terminal names it.
do $$
begin
  if exists (select 1 from information_schema.columns where table_name = 'grprodkki' and column_name = 'dataod') then
    alter table grprodkki rename column dataod to datapocz;
  end if;
  if exists (select 1 from information_schema.columns where table_name = 'grprodkki' and column_name = 'datado') then
    alter table grprodkki rename column datado to datakoniec;
  end if;
end $$;

-- The bank card ranges of the fleet terminal: the columns of the bank file
-- (the former columns were never read or written).
do $$
begin
  if exists (select 1 from information_schema.columns where table_name = 'bankkki' and column_name = 'zakresod') then
    drop table bankkki;
  end if;
end $$;
create table if not exists bankkki (
  prefixod numeric(20),
  prefixdo numeric(20),
  ean varchar(20),
  grupaprod integer,
  dzielnik integer,
  iloscpunktow integer,
  sposobzaokraglania varchar(40)
);

-- The route-card bridge's queue of fuellings waiting to be sent. The key of
-- a row inserted as 0 or null is the sequence's next value, drawn again
-- while it is not above the table's largest key, so a sequence that lags
-- behind rows inserted otherwise catches up.
create sequence if not exists seq_dpk_queue;
create table if not exists dpk_queue (
  dpk_queue_id numeric not null constraint pk_dpk_queue primary key,
  data timestamp,
  nrpoztow varchar(20),
  nrcar varchar(20),
  nrdriver varchar(20),
  nrroutecard varchar(20),
  counter numeric,
  ilosc numeric(10,4),
  docno varchar(20),
  dokid numeric(20)
);
create or replace function vask_dpk_queue_key() returns trigger
language plpgsql as $$
declare
  najwiekszy numeric;
begin
  if new.dpk_queue_id is null or new.dpk_queue_id = 0 then
    select coalesce(max(dpk_queue_id), 0) into najwiekszy from dpk_queue;
    new.dpk_queue_id := nextval('seq_dpk_queue');
    while new.dpk_queue_id <= najwiekszy loop
      new.dpk_queue_id := nextval('seq_dpk_queue');
    end loop;
  end if;
  return new;
end $$;
create or replace trigger trig_dpk_queue_bins before insert on dpk_queue
  for each row execute function vask_dpk_queue_key();
