-- Currencies with their buying and selling rates; the rate files of the fuel
-- price change are written from the active ones.
create table if not exists waluta (
  walutaid integer,
  nazwa varchar(40),
  skrot varchar(10),
  kursprzych numeric(14,4),
  kursrozch numeric(14,4),
  aktywny integer default 1,
  constraint pk_waluta primary key (walutaid)
);
create sequence if not exists seq_waluta start with 1 increment by 1 no minvalue maxvalue 9223372036854775807 no cycle cache 20;
create or replace trigger waluta_bins before insert on waluta
  for each row execute function vask_fill_key_guarded('seq_waluta', 'walutaid');

-- Timed promotional prices received from the head office: a price, margin or
-- base price of an item, group or department from DATAOD, with the value
-- after it (CENAPO) from DATADO (a DATADO before 1900 means no end).
create table if not exists promocjeceny (
  id integer,
  dataod timestamp,
  datado timestamp,
  typpoztow integer,
  poztowid integer,
  typcena integer,
  cena numeric(14,4),
  cenapo numeric(14,4),
  opis varchar(255),
  status integer default 0,
  centralaid integer,
  przecena integer default 0,
  data timestamp default localtimestamp,
  zazn varchar(3),
  priorytet integer default 0,
  constraint pk_promocjeceny primary key (id)
);
create sequence if not exists seq_promocjeceny start with 1 increment by 1 no minvalue maxvalue 9223372036854775807 no cycle cache 20;
create or replace trigger promocjeceny_bins before insert on promocjeceny
  for each row execute function vask_fill_key_guarded('seq_promocjeceny');
create index if not exists idx_promocjeceny_cel on promocjeceny (poztowid, typpoztow);

-- Shelf labels: the lowest price of the last 30 days and the regular price
-- as printed on the label.
alter table printlabels add column if not exists price30days numeric(14,4);
alter table printlabels add column if not exists regularprice numeric(14,4);

-- Sale positions that were loyalty awards: shelf labels leave them out of the
-- period prices.
create table if not exists awardpozdokrozch (
  pozdokrozchid integer, award varchar(100),
  constraint pk_awardpozdokrozch primary key (pozdokrozchid)
);
