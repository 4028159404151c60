-- National e-invoice data of sales documents, the payer's and buyer's data as at
-- the document, and the tables of the companion update service.
create table if not exists ksefnagldokrozch (
  id integer, nagldokrozchid integer, issueruuid varchar(36), nrksef varchar(100), datanadaniaksef timestamp,
  datawyslaniaksef timestamp, dataodbioruksef timestamp, qrcertificate varchar(2000), qrinvoice varchar(2000),
  constraint pk_ksefnagldokrozch primary key (id)
);
create sequence if not exists seq_ksefnagldokrozch start with 1 increment by 1 no minvalue maxvalue 9223372036854775807 no cycle cache 20;
create or replace trigger trig_ksef_nagldokrozch before insert on ksefnagldokrozch
  for each row execute function vask_fill_key('seq_ksefnagldokrozch');
create index if not exists idx_ksefndrid on ksefnagldokrozch (nagldokrozchid);
create index if not exists idx_ksefnrdok on ksefnagldokrozch (nrksef);
create index if not exists idx_ksefuuid on ksefnagldokrozch (issueruuid);
create index if not exists idx_ksefdatanadksef on ksefnagldokrozch (datanadaniaksef);
create index if not exists idx_ksefdataodbksef on ksefnagldokrozch (dataodbioruksef);
create index if not exists idx_ksefdatawysksef on ksefnagldokrozch (datawyslaniaksef);

alter table if exists nagldokrozch add column if not exists ksef integer default 0;
alter table if exists nagldokrozch add column if not exists platniknazwa varchar(240);
alter table if exists nagldokrozch add column if not exists platniknip varchar(20);
alter table if exists nagldokrozch add column if not exists platnikmiejscowosc varchar(40);
alter table if exists nagldokrozch add column if not exists platnikkodpoczt varchar(12);
alter table if exists nagldokrozch add column if not exists platnikulicanumer varchar(60);
alter table if exists nagldokrozch add column if not exists platnikregon varchar(20);
alter table if exists nagldokrozch add column if not exists platnikpoczta varchar(50);
alter table if exists nagldokrozch add column if not exists platnikjst integer default 0;
alter table if exists nagldokrozch add column if not exists platniktp integer default 0;
alter table if exists nagldokrozch add column if not exists platnikkodkraju varchar(2);
alter table if exists nagldokrozch add column if not exists kontrahtp integer default 0;
alter table if exists nagldokrozch add column if not exists kontrahjst integer default 0;
alter table if exists nagldokrozch add column if not exists kontrahkodkraju varchar(2);
alter table if exists nagldokrozch add column if not exists internalunitid varchar(5);

create table if not exists release_java (
  id integer primary key, app_name varchar(255) not null, major_version integer not null,
  minor_version integer not null, patch_version integer not null, file_location_path varchar(255),
  release_state varchar(255) not null, release_date timestamp not null, type varchar(255) not null,
  external_release_id varchar(255) not null, external_version_id varchar(255) not null,
  creation_date timestamp default localtimestamp not null, version_date timestamp default localtimestamp not null,
  constraint release_app_name_versions_uq unique (app_name, major_version, minor_version, patch_version)
);
create sequence if not exists seq_release_java start with 1 increment by 1 no minvalue maxvalue 9223372036854775807 no cycle cache 20;
create or replace trigger release_java_bins before insert on release_java
  for each row execute function vask_fill_key_guarded('seq_release_java');

create table if not exists registry_java (
  id integer primary key, name varchar(255) not null, type integer not null unique, value varchar(255) not null,
  creation_date timestamp default localtimestamp not null, version_date timestamp default localtimestamp not null
);
create sequence if not exists seq_registry_java start with 1 increment by 1 no minvalue maxvalue 9223372036854775807 no cycle cache 20;
create or replace trigger registry_java_bins before insert on registry_java
  for each row execute function vask_fill_key_guarded('seq_registry_java');
