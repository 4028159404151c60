-- Loyalty points at the head office: the card operations of every station
-- (REFNRDOK for the head office's own references), the award list and the
-- points rules, and the least of the current goods and goods groups that
-- the stations' exchange reads, with their units.
create sequence if not exists seq_vxlpkt2karty;
create table if not exists vxlpkt2karty (
  vxlpkt2kartyid integer primary key,
  flgstatus integer default 0,
  dataop timestamp,
  dataopstacja timestamp,
  operacja integer not null,
  nadanepunkty integer default 0,
  punkty integer default 0,
  kodkresk varchar(40),
  kodkresk2 varchar(40),
  kod_emb varchar(40),
  primarypktid integer default 0,
  typdok integer default 0,
  nrdok varchar(40),
  stacjaid integer default 0,
  uzytkownikid integer default 0,
  nagrodapoztowid integer default 0,
  refnrdok varchar(40)
);
create or replace trigger trig_vxlpkt2karty_bins before insert on vxlpkt2karty
  for each row execute function vask_fill_key('seq_vxlpkt2karty', 'vxlpkt2kartyid');
create index if not exists idx_vxlpkt2karty_kodkresk on vxlpkt2karty (kodkresk, operacja);
create index if not exists idx_vxlpkt2karty_dataop on vxlpkt2karty (dataop) where operacja = 7;
create unique index if not exists uq_vxlpkt2karty_stan on vxlpkt2karty (kodkresk) where operacja = 7;

create sequence if not exists seq_vxlpkt2nagrody;
create table if not exists vxlpkt2nagrody (
  vxlpkt2nagrodyid integer primary key,
  aktywna integer,
  nagrodapoztowid integer,
  wartoscpkt numeric(10,4),
  datah timestamp,
  typwielkoscnagr integer,
  wielkoscnagr numeric(14,4),
  kodnagrody varchar(100),
  constraint uq_vxlpkt2nagrody_poztow unique (nagrodapoztowid)
);
create or replace trigger trig_vxlpkt2nagrody_bins before insert on vxlpkt2nagrody
  for each row execute function vask_fill_key('seq_vxlpkt2nagrody', 'vxlpkt2nagrodyid');

create sequence if not exists seq_vxlpkt;
create table if not exists vxlpkt (
  vxlpktid integer primary key,
  vxlpktakt integer default 1,
  tableid integer not null,
  recid integer not null,
  punkty numeric(10,4) default 0,
  typpkt integer default 0,
  dataod timestamp,
  datado timestamp,
  datah timestamp
);
create or replace trigger trig_vxlpkt_bins before insert on vxlpkt
  for each row execute function vask_fill_key('seq_vxlpkt', 'vxlpktid');

create table if not exists poztowakt (
  poztowid integer primary key,
  nazwa varchar(1024),
  aktywny integer default 1,
  jednsprzedid integer
);
create table if not exists poztowgrupa (
  id integer primary key,
  nazwa varchar(60)
);
create table if not exists miary (
  id integer primary key,
  nazwaskr varchar(5)
);
