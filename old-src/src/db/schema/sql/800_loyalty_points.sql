-- Loyalty points. The card ledger of the second generation: one row per
-- operation (earnings keep in PUNKTY what is left to spend, first in first
-- out), and one account-state row per card (OPERACJA 7) with its balance,
-- numbers and flags (8 blocked, 32 discount at the till). The first
-- generation's rules (shared with the second), awards and award issues.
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
  nagrodapoztowid integer default 0
);
create or replace trigger trig_vxlpkt2karty_bins before insert on vxlpkt2karty
  for each row execute function vask_fill_key('seq_vxlpkt2karty', 'vxlpkt2kartyid');
create index if not exists idx_vxlpkt2karty_kodkresk on vxlpkt2karty (kodkresk, operacja);
create index if not exists idx_vxlpkt2karty_kodkresk2 on vxlpkt2karty (kodkresk2) where operacja = 7;
-- Two first writes of one card at once must not make two account states. A
-- table brought from an older station that already holds two keeps going
-- without the index rather than stop the start.
do $$ begin
  if not exists (select 1 from vxlpkt2karty where operacja = 7 group by kodkresk having count(*) > 1) then
    create unique index if not exists uq_vxlpkt2karty_stan on vxlpkt2karty (kodkresk) where operacja = 7;
  end if;
end $$;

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
create index if not exists idx_vxlpkt_rec on vxlpkt (tableid, recid);

create sequence if not exists seq_vxlpktnagroda;
create table if not exists vxlpktnagroda (
  vxlpktnagrodaid integer primary key,
  nagrodaakt integer default 1,
  nazwanagrody varchar(1024),
  punkty integer default 0
);
create or replace trigger trig_vxlpktnagroda_bins before insert on vxlpktnagroda
  for each row execute function vask_fill_key('seq_vxlpktnagroda', 'vxlpktnagrodaid');

-- Award issues of the first generation; STANDOKWYD flag 1: cancelled.
create sequence if not exists seq_vxlpktwydanie;
create table if not exists vxlpktwydanie (
  vxlpktwydanieid integer primary key,
  nrdok varchar(40),
  standokwyd integer default 0,
  datawyd timestamp,
  kontrahid integer,
  nrkarty varchar(40),
  uzytkownikid integer,
  nagrodaid integer,
  nazwanagrody varchar(1024),
  odbiorcadok varchar(100),
  ilosc integer default 0,
  punkty integer default 0
);
create or replace trigger trig_vxlpktwydanie_bins before insert on vxlpktwydanie
  for each row execute function vask_fill_key('seq_vxlpktwydanie', 'vxlpktwydanieid');
create index if not exists idx_vxlpktwydanie_datawyd on vxlpktwydanie (datawyd);
