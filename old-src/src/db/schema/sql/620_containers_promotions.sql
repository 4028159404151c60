-- Containers of bar orders, promotions, meter readings of purchase receipts.
alter table if exists slownik add column if not exists opcje integer default 0;
alter table if exists slownikipowiazania add column if not exists opcje integer default 0;
alter table if exists dispdesc add column if not exists serialnumber varchar(255);
alter table if exists barzam add column if not exists kontenerid integer;
alter table if exists barzam add column if not exists notatka varchar(100);
alter table if exists tank_eftpostr add column if not exists litrytransakcji numeric(10,4) default 0;

create table if not exists kontener (
  id integer, aktywny integer, nazwa varchar(60) not null, opcje integer,
  constraint pk_kontener primary key (id)
);
create sequence if not exists seq_kontener start with 1 increment by 1 cache 20;
create or replace trigger kontener_bins before insert on kontener
  for each row execute function vask_fill_key_guarded('seq_kontener');

create table if not exists promotion_group (
  id integer, active integer not null, name varchar(255) not null unique, global_id integer,
  version_date timestamp default localtimestamp not null, creation_date timestamp default localtimestamp not null,
  constraint pk_promogroup primary key (id)
);
create index if not exists idx_promogroupglobal on promotion_group (global_id);
create sequence if not exists seq_promotion_group start with 1 increment by 1 maxvalue 9999999999 cache 20;
create or replace trigger promotion_group_bins before insert on promotion_group
  for each row execute function vask_fill_key_guarded('seq_promotion_group');

create table if not exists promotion_group_entry (
  id integer, active integer not null, promotion_group_id integer not null, reference_id integer not null,
  type integer not null, global_id integer,
  version_date timestamp default localtimestamp not null, creation_date timestamp default localtimestamp not null,
  constraint pk_promogroupentry primary key (id),
  constraint fk_promogroupentry foreign key (promotion_group_id) references promotion_group (id) on delete cascade
);
create index if not exists idx_promogroupentrypgid on promotion_group_entry (promotion_group_id);
create index if not exists idx_promogroupentryglobal on promotion_group_entry (global_id);
create sequence if not exists seq_promotion_group_entry start with 1 increment by 1 maxvalue 9999999999 cache 20;
create or replace trigger promotion_group_entry_bins before insert on promotion_group_entry
  for each row execute function vask_fill_key_guarded('seq_promotion_group_entry');

create table if not exists promotion_header (
  id integer, active integer not null, name varchar(255) not null, discount_type integer not null,
  barcode varchar(255), valid_from timestamp not null, valid_to timestamp not null, global_id integer,
  version_date timestamp default localtimestamp not null, creation_date timestamp default localtimestamp not null,
  constraint pk_promoheader primary key (id)
);
create index if not exists idx_promoheadertofrom on promotion_header (valid_to, valid_from);
create index if not exists idx_promoheaderbarcodevalidto on promotion_header (barcode, valid_to);
create index if not exists idx_promoheaderglobal on promotion_header (global_id);
create sequence if not exists seq_promotion_header start with 1 increment by 1 maxvalue 9999999999 cache 20;
create or replace trigger promotion_header_bins before insert on promotion_header
  for each row execute function vask_fill_key_guarded('seq_promotion_header');

create table if not exists promotion_position (
  id integer, active integer not null, promotion_header_id integer not null, promotion_group_id integer not null,
  white_list integer not null, quantity numeric(10,4) not null, quantity_type integer not null, global_id integer,
  version_date timestamp default localtimestamp not null, creation_date timestamp default localtimestamp not null,
  constraint pk_promopos primary key (id),
  constraint fk_promoposheader foreign key (promotion_header_id) references promotion_header (id) on delete cascade
);
create index if not exists idx_promoposheader on promotion_position (promotion_header_id);
create index if not exists idx_promoposglobal on promotion_position (global_id);
create sequence if not exists seq_promotion_position start with 1 increment by 1 maxvalue 9999999999 cache 20;
create or replace trigger promotion_position_bins before insert on promotion_position
  for each row execute function vask_fill_key_guarded('seq_promotion_position');

create table if not exists promotion_result (
  id integer, active integer not null, promotion_header_id integer not null, promotion_group_id integer not null,
  quantity numeric(10,4) not null, discount_type integer not null, max_discount_value numeric(4),
  excluded integer not null, global_id integer,
  version_date timestamp default localtimestamp not null, creation_date timestamp default localtimestamp not null,
  constraint pk_promores primary key (id),
  constraint fk_promoresheader foreign key (promotion_header_id) references promotion_header (id) on delete cascade
);
create index if not exists idx_promoresheader on promotion_result (promotion_header_id);
create index if not exists idx_promoresglobal on promotion_result (global_id);
create sequence if not exists seq_promotion_result start with 1 increment by 1 maxvalue 9999999999 cache 20;
create or replace trigger promotion_result_bins before insert on promotion_result
  for each row execute function vask_fill_key_guarded('seq_promotion_result');

create table if not exists pz_liczniki (
  id integer, nagldokprzychid integer not null, dystrybutorid integer not null, dystrybutornr integer not null,
  wazid integer not null, licznik numeric(14,4) not null, stan integer not null,
  version_date timestamp default localtimestamp not null, creation_date timestamp default localtimestamp not null,
  constraint pk_pzliczniki primary key (id),
  constraint fk_pzndpid foreign key (nagldokprzychid) references nagldokprzych (id) on delete cascade
);
create index if not exists idx_pzliczndpid on pz_liczniki (nagldokprzychid);
create sequence if not exists seq_pz_liczniki start with 1 increment by 1 maxvalue 9999999999 cache 20;
create or replace trigger pz_liczniki_bins before insert on pz_liczniki
  for each row execute function vask_fill_key_guarded('seq_pz_liczniki');
