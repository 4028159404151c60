-- Prizes of sale positions, the synchronisation queue, the watchdog's
-- applications and the log of record changes.
alter table if exists sprz_pozycje add column if not exists prize varchar(100);
alter table if exists sprz_pozycje add column if not exists pozopcje numeric(14);
create table if not exists prizepozdokrozch (
  pozdokrozchid integer, prizecode varchar(100),
  constraint pk_prizepozdokrozch primary key (pozdokrozchid)
);
create table if not exists sync_queue (
  id integer primary key, type integer not null, value bytea not null,
  creation_date timestamp default localtimestamp not null
);
create sequence if not exists seq_sync_queue start with 1 increment by 1 no minvalue maxvalue 9223372036854775807 no cycle cache 20;
create table if not exists watchdog_configuration (
  id integer not null, supervise integer not null, application_type integer not null,
  application_name varchar(255) not null, api_url varchar(255) not null,
  creation_date timestamp default localtimestamp not null, version_date timestamp default localtimestamp not null,
  constraint pk_watchdog_configuration primary key (id)
);
create sequence if not exists seq_watchdog_configuration start with 1 increment by 1 no minvalue maxvalue 9223372036854775807 no cycle cache 20;
create or replace trigger watchdog_configuration_bins before insert on watchdog_configuration
  for each row execute function vask_fill_key_guarded('seq_watchdog_configuration');
create table if not exists datachangelog (
  id integer not null, tableid integer not null, recid integer not null, operation_type integer default 0,
  operation_date timestamp default localtimestamp, userid integer default 0 not null, username varchar(80),
  stationid integer default 0,
  constraint pk_datachangelogid primary key (id)
);
create index if not exists idx_datachangelog_operdate on datachangelog (tableid, recid, operation_date, userid);
create sequence if not exists seq_datachangelog start with 1 increment by 1 cache 5;
create or replace trigger trig_datachangelog_bins before insert on datachangelog
  for each row execute function vask_fill_key_guarded('seq_datachangelog');
