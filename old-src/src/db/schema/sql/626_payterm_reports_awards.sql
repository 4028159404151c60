-- Payment-terminal daily reports, terminal transactions keyed on their own id,
-- currency conversions, awards of sale positions, queued outside documents.
create table if not exists paytermdailyhdr (
  id integer, state integer, issuedate timestamp, terminalid varchar(100),
  constraint pk_paytermdailyhdr primary key (id)
);
create index if not exists idx_ptd_date on paytermdailyhdr (issuedate);
create sequence if not exists seq_paytermdailyhdrid start with 1 increment by 1 no minvalue maxvalue 9223372036854775807 no cycle cache 20;
create or replace trigger paytermdailyhdr_bins before insert on paytermdailyhdr
  for each row execute function vask_fill_key_guarded('seq_paytermdailyhdrid');

create table if not exists paytermdaily (
  id integer, headerid integer, issuedate timestamp, transactiontype integer, amount numeric(14,4),
  cashbackamount numeric(14,4), transactionnumber varchar(100), applicationid varchar(100),
  authorizationcode varchar(100), terminalid varchar(100), maskedcardnumber varchar(100), cardname varchar(100),
  pointofsaleid varchar(100), licenseplate varchar(100), odometer integer, fleetoperator integer,
  amountinforeigncurrency numeric(14,4), rateexchangecurrency numeric(14,4), foreigncurrency varchar(100),
  cardholderverificationmethod varchar(100), authorizationmethod integer,
  constraint pk_paytermdaily primary key (id)
);
create index if not exists idx_ptdt_date on paytermdaily (issuedate);
create index if not exists idx_ptdt_headerid on paytermdaily (headerid);
create sequence if not exists seq_paytermdailyid start with 1 increment by 1 no minvalue maxvalue 9223372036854775807 no cycle cache 20;
create or replace trigger paytermdaily_bins before insert on paytermdaily
  for each row execute function vask_fill_key_guarded('seq_paytermdailyid');

alter table if exists paytermtr add column if not exists cashbackamount numeric(14,4);
alter table if exists paytermtr add column if not exists workerid varchar(100);
alter table if exists paytermtr add column if not exists licenseplate varchar(100);
alter table if exists paytermtr add column if not exists fleetoperator integer;
alter table if exists paytermtr add column if not exists id integer;
alter table if exists paytermtr add column if not exists operatorcode varchar(100);
alter table if exists paytermtr add column if not exists batch varchar(100);
alter table if exists paytermtr add column if not exists rrn varchar(100);
alter table if exists paytermtr add column if not exists authorizationprovider varchar(100);
alter table if exists paytermtr add column if not exists cardreader varchar(100);
alter table if exists paytermtr add column if not exists blikcode varchar(100);
alter table if exists paytermtr add column if not exists blikreference varchar(100);
alter table if exists paytermtr add column if not exists cryptogramtype varchar(100);
create sequence if not exists seq_paytermtrid start with 1 increment by 1 no minvalue maxvalue 9223372036854775807 no cycle cache 20;
do $$
begin
  -- Several transactions may now belong to one document: every row gets an id of its own.
  if not exists (select 1 from pg_constraint where conname = 'pk_paytermtrid') then
    update paytermtr set id = nextval('seq_paytermtrid');
    alter table paytermtr alter column id set not null;
    alter table paytermtr drop constraint if exists pk_paytermtr;
    alter table paytermtr add constraint pk_paytermtrid primary key (id);
  end if;
end $$;
create or replace trigger paytermtr_bins before insert on paytermtr
  for each row execute function vask_fill_key_guarded('seq_paytermtrid');

create table if not exists paytermtrdcc (
  id integer not null, paytermtrid integer not null, amountinforeigncurrency numeric(14,4),
  currencyexchangerate numeric(14,4), terminalcurrencysymbol varchar(10), transactioncurrencysymbol varchar(10),
  text1 varchar(200), text2 varchar(200), markupvalue numeric(14,4), markuptext varchar(100),
  markupinfo varchar(100), saleratetext varchar(100),
  constraint pk_paytermtrdcc primary key (id),
  constraint fk_paytermtrdccid foreign key (paytermtrid) references paytermtr (id) on delete cascade
);
create index if not exists idx_paytermtrdcc_ptid on paytermtrdcc (paytermtrid);
create sequence if not exists seq_paytermtrdccid start with 1 increment by 1 no minvalue maxvalue 9223372036854775807 no cycle cache 20;
create or replace trigger paytermtrdcc_bins before insert on paytermtrdcc
  for each row execute function vask_fill_key_guarded('seq_paytermtrdccid');

create table if not exists awardpozdokrozch (
  pozdokrozchid integer, awardtype integer, awardcode varchar(100), amount numeric(10,4), quantity numeric(10,4),
  constraint pk_awardpozdokrozch primary key (pozdokrozchid, awardcode, awardtype)
);
create index if not exists idx_awardcode on awardpozdokrozch (awardcode);

alter table if exists tmob add column if not exists refuelingid integer default 0;
alter table if exists nagldokzlec add column if not exists zewnrzlec varchar(40);
alter table if exists sprz_pozycje add column if not exists award varchar(100);
create or replace trigger sync_queue_bins before insert on sync_queue
  for each row execute function vask_fill_key_guarded('seq_sync_queue');
do $$
begin
  if not exists (select 1 from pg_constraint where conrelid = 'sim_registration'::regclass and contype = 'u') then
    alter table sim_registration add constraint uq_sim_registration_ext unique (external_transaction_id);
  end if;
end $$;
alter table if exists paytermtr add column if not exists terminaltype integer;
