-- The sale-transaction header as the back office writes it: the workstation,
-- the fiscal printer, the cards shown and the fiscalisation flags; the same
-- table for the dispenser owner's documents; and the foreign numbers of
-- records, keyed by the record's table code and ID.

alter table nagltr add column if not exists terminalnr integer;
alter table nagltr add column if not exists fiscdevnr varchar(30);
alter table nagltr add column if not exists loyaltycardnr varchar(40);
alter table nagltr add column if not exists cardcreditnr varchar(40);
alter table nagltr add column if not exists kontrahcard varchar(40);
alter table nagltr add column if not exists vxlpunkty numeric(14,4) default 0;
alter table nagltr add column if not exists fisk integer default 0;
alter table nagltr add column if not exists fiskerror integer default 0;

create sequence if not exists seq_nagltrcpn;
create table if not exists nagltrcpn (like nagltr including all);
do $$ begin
  if not exists (select 1 from pg_trigger where tgname = 'trig_nagltrcpn_bins') then
    create or replace trigger trig_nagltrcpn_bins before insert on nagltrcpn
      for each row execute function vask_fill_key('seq_nagltrcpn', 'nagltrid');
  end if;
  if not exists (select 1 from pg_trigger where tgname = 'trig_nagltr_bins') then
    create or replace trigger trig_nagltr_bins before insert on nagltr
      for each row execute function vask_fill_key('seq_nagltr', 'nagltrid');
  end if;
end $$;

create sequence if not exists seq_nrobcy;
create table if not exists nrobcy (
  nrobcyid integer primary key,
  tableid integer not null,
  recid integer not null,
  nrobcy varchar(40)
);
do $$ begin
  if not exists (select 1 from pg_trigger where tgname = 'trig_nrobcy_bins') then
    create or replace trigger trig_nrobcy_bins before insert on nrobcy
      for each row execute function vask_fill_key('seq_nrobcy', 'nrobcyid');
  end if;
end $$;
create index if not exists idx_nrobcy_rec on nrobcy (tableid, recid);
