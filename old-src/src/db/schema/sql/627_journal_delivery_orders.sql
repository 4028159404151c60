-- Payment-terminal configuration, outside codes and accounts, award alternatives,
-- accounting journal entries, product seasons and suppliers, deliveries, purchase
-- cost of sale lines, the ordering service's accounts and queued outside documents.
alter table if exists paytermtr add column if not exists drivercode varchar(100);
alter table if exists paytermtr add column if not exists drivernumber varchar(100);
alter table if exists paytermtr add column if not exists externaltransactionid varchar(100);
alter table if exists paytermtr add column if not exists workstationid integer;
alter table if exists nagltr add column if not exists nrparzewn varchar(50);
alter table if exists kontrahent add column if not exists externalcode1 varchar(50);
alter table if exists kontrahent add column if not exists externalcode2 varchar(50);
alter table if exists kasa add column if not exists konto varchar(100);
alter table if exists poztow add column if not exists iloscwopakowaniu integer;
alter table if exists poztow add column if not exists buformagazynowy numeric(10,4) default 0;
alter table if exists sprz_pozycje add column if not exists awardprizeproductglobalid integer;
alter table if exists prizepozdokrozch add column if not exists prizeproductglobalid integer;
alter table if exists awardpozdokrozch add column if not exists awardproductglobalid integer;
alter table if exists tablesver add column if not exists runningupdate integer default 0;
alter table if exists tankowania add column if not exists bufor integer default 0;
alter table if exists paytermdailyhdr add column if not exists workerid integer;
alter table if exists paytermdailyhdr add column if not exists workstationid integer;
alter table if exists tankarch add column if not exists statuszewn integer;
drop table if exists queue_document_position;
drop table if exists queue_document_header;
drop sequence if exists seq_queue_document_header;
drop sequence if exists seq_queue_document_position;

create table if not exists award_alternative_group (
  id integer primary key not null, active integer not null, name varchar(255) not null unique, global_id integer,
  creation_date timestamp default localtimestamp not null, version_date timestamp default localtimestamp not null
);
create index if not exists idx_awardalterngroupglobid on award_alternative_group (global_id);
create sequence if not exists seq_awardalternativegroup start with 1 increment by 1 no minvalue maxvalue 9223372036854775807 no cycle cache 20;
create or replace trigger trig_award_alternative_group before insert on award_alternative_group
  for each row execute function vask_fill_key('seq_awardalternativegroup');

create table if not exists award_alternative_position (
  id integer primary key not null, award_alternative_group_id integer not null, active integer not null,
  product_id integer not null, global_id integer,
  creation_date timestamp default localtimestamp not null, version_date timestamp default localtimestamp not null
);
create index if not exists idx_awardalternposprodid on award_alternative_position (product_id);
create index if not exists idx_awardalternposglobid on award_alternative_position (global_id);
create sequence if not exists seq_awardalternativeposition start with 1 increment by 1 no minvalue maxvalue 9223372036854775807 no cycle cache 20;
create or replace trigger trig_award_alternative_pos before insert on award_alternative_position
  for each row execute function vask_fill_key('seq_awardalternativeposition');

create table if not exists journalentry (
  id integer primary key not null, entrytype integer, docid integer, doctype integer, docno varchar(30),
  operationdate timestamp, referencedate timestamp, jpktype varchar(50), gtu varchar(100), splitpayment integer,
  duedate timestamp, vatdate timestamp, memo varchar(500), seriesid integer, exportdate timestamp,
  creationdate timestamp default localtimestamp
);
create sequence if not exists seq_journalentry start with 1 increment by 1 no minvalue maxvalue 9223372036854775807 no cycle cache 20;
create or replace trigger trig_journalentry_bins before insert on journalentry
  for each row execute function vask_fill_key('seq_journalentry');

create table if not exists journalentryline (
  id integer primary key not null, journalentryid integer, accountcode varchar(100), debit numeric(10,2),
  credit numeric(10,2), shortname varchar(200), basesum numeric(10,2), taxgroup varchar(100),
  costingcode1 varchar(100), costingcode2 varchar(100), costingcode3 varchar(100),
  constraint fk_journalentryline_id foreign key (journalentryid) references journalentry (id) on delete cascade
);
create sequence if not exists seq_journalentryline start with 1 increment by 1 no minvalue maxvalue 9223372036854775807 no cycle cache 20;
create or replace trigger trig_journalentryline_bins before insert on journalentryline
  for each row execute function vask_fill_key('seq_journalentryline');

create table if not exists paytermconfiguration (
  id integer not null, active integer default 1, terminalname varchar(50), useterminalname integer default 0,
  paymentmethodid integer not null, workstationid integer not null, workerid integer not null,
  cancelenabled integer default 1, withoutprint integer default 0,
  constraint pk_paytermconfiguration primary key (id)
);
create index if not exists idx_ptc_terminalname on paytermconfiguration (terminalname);
create index if not exists idx_ptc_paymentmethodid on paytermconfiguration (paymentmethodid);
create index if not exists idx_ptc_workstationid on paytermconfiguration (workstationid);
create index if not exists idx_ptc_workerid on paytermconfiguration (workerid);
create sequence if not exists seq_paytermconfiguration start with 1 increment by 1 no minvalue maxvalue 9223372036854775807 no cycle cache 20;
create or replace trigger trig_paytermconfiguration_bins before insert on paytermconfiguration
  for each row execute function vask_fill_key('seq_paytermconfiguration');

create table if not exists seasonality_product (
  id numeric primary key, global_id integer not null, product_id integer not null,
  month_from integer not null, day_from integer not null, month_to integer not null, day_to integer not null,
  creation_date timestamp default localtimestamp not null, version_date timestamp default localtimestamp not null
);
create sequence if not exists seq_seasonality_product start with 1 increment by 1 no minvalue maxvalue 9223372036854775807 no cycle cache 20;
create or replace trigger trg_seasonality_product_id before insert on seasonality_product
  for each row execute function vask_fill_key('seq_seasonality_product');

create table if not exists supplier_product (
  id numeric primary key, global_id integer not null, product_id integer not null, supplier_id integer not null,
  main integer default 1 not null, minimum_quantity numeric(10,4) not null,
  creation_date timestamp default localtimestamp not null, version_date timestamp default localtimestamp not null
);
create index if not exists idx_supplier_product_supplier on supplier_product (supplier_id);
create sequence if not exists seq_supplier_product start with 1 increment by 1 no minvalue maxvalue 9223372036854775807 no cycle cache 20;
create or replace trigger trg_supplier_product_id before insert on supplier_product
  for each row execute function vask_fill_key('seq_supplier_product');

create table if not exists delivery_position (
  id numeric primary key, delivery_id integer not null, product_id integer not null, status varchar(30) not null,
  projected_packaging numeric(10,4), projected_quantity numeric(10,4) not null,
  sales_for_7_days numeric(10,4) not null, sales_for_14_days numeric(10,4) not null,
  sales_for_21_days numeric(10,4) not null, sales_for_30_days numeric(10,4) not null,
  creation_date timestamp default localtimestamp not null, version_date timestamp default localtimestamp not null
);
create index if not exists idx_delivery_position_product on delivery_position (product_id);
create index if not exists idx_delivery_position_delivery on delivery_position (delivery_id);
create sequence if not exists seq_delivery_position start with 1 increment by 1 no minvalue maxvalue 9223372036854775807 no cycle cache 20;

create table if not exists delivery (
  id numeric primary key, status varchar(30) not null, supplier_id integer not null, projected_date timestamp not null,
  delivered integer default 0 not null, delivered_date timestamp, sent integer default 0 not null, sent_date timestamp,
  creation_date timestamp default localtimestamp not null, version_date timestamp default localtimestamp not null
);
create index if not exists idx_delivery_status on delivery (status);
create index if not exists idx_delivery_supplier on delivery (supplier_id);
create index if not exists idx_delivery_status_supplier on delivery (status, supplier_id);
create sequence if not exists seq_delivery start with 1 increment by 1 no minvalue maxvalue 9223372036854775807 no cycle cache 20;

create table if not exists delivery_plan (
  id numeric primary key, supplier_id integer not null unique, delivery_day varchar(10) not null,
  frequency_delivery integer not null, frequency_delivery_type varchar(20) not null, delivery_time integer not null,
  creation_date timestamp default localtimestamp not null, version_date timestamp default localtimestamp not null
);
create sequence if not exists seq_delivery_plan start with 1 increment by 1 no minvalue maxvalue 9223372036854775807 no cycle cache 20;

create table if not exists kws (
  id integer primary key, pozdokprzychid integer, poztrsprzid integer, cenazaknetto numeric(12,4),
  wartzaknetto numeric(12,4), ilosc numeric(12,4)
);
create index if not exists idx_kws_ptsid on kws (poztrsprzid);
create index if not exists idx_kws_pdpid on kws (pozdokprzychid);
create sequence if not exists seq_kws start with 1 increment by 1 no minvalue maxvalue 9223372036854775807 no cycle cache 20;
create or replace trigger trig_kws_bins before insert on kws
  for each row execute function vask_fill_key('seq_kws');

create table if not exists kwskor (
  id integer primary key, poztrsprzid integer, nagldokprzychkorid integer, pozdokprzychid integer,
  cenazaknettoprzed numeric(12,4), cenazaknettopo numeric(12,4), wartzakkor numeric(12,4), ilosc numeric(12,4)
);
create index if not exists idx_kwsk_ptsid on kwskor (poztrsprzid);
create index if not exists idx_kwsk_pdpid on kwskor (pozdokprzychid);
create sequence if not exists seq_kwskor start with 1 increment by 1 no minvalue maxvalue 9223372036854775807 no cycle cache 20;
create or replace trigger trig_kwskor_bins before insert on kwskor
  for each row execute function vask_fill_key('seq_kwskor');

create table if not exists smart_orders_account (
  id numeric primary key, active integer not null, name varchar(255) not null, surname varchar(255) not null,
  login varchar(255) not null, password varchar(255) not null,
  creation_date timestamp default localtimestamp not null, version_date timestamp default localtimestamp not null
);
create unique index if not exists uniq_smart_order_login_idx on smart_orders_account (lower(login));
create sequence if not exists seq_smart_orders_account start with 1 increment by 1 no minvalue maxvalue 9223372036854775807 no cycle cache 20;

create table if not exists queue_document (
  id numeric primary key, external_id varchar(255) not null unique, issue_date timestamp not null,
  value bytea not null, callback varchar(255) not null, creation_date timestamp default localtimestamp not null
);
create sequence if not exists seq_queue_document start with 1 increment by 1 no minvalue maxvalue 9223372036854775807 no cycle cache 20;
