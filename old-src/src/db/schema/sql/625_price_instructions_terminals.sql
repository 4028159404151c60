-- Price-change instructions, watchdog alert recipients, SIM registrations,
-- shelf labels, order states and the payment-terminal transactions of documents.
create table if not exists price_instruction_header (
  id integer not null, external_id varchar(36) not null, name varchar(255) not null, valid_from timestamp not null,
  state integer default 0 not null, execution_date timestamp, instruction_type integer not null,
  creation_date timestamp default localtimestamp not null, version_date timestamp default localtimestamp not null,
  constraint pk_price_instruction_header primary key (id)
);
create index if not exists idx_price_hdr_valid_from on price_instruction_header (valid_from, state);
create sequence if not exists seq_price_instruction_header start with 1 increment by 1 no minvalue maxvalue 9223372036854775807 no cycle cache 20;
create or replace trigger price_instruction_header_bins before insert on price_instruction_header
  for each row execute function vask_fill_key_guarded('seq_price_instruction_header');

create table if not exists price_instruction_position (
  id integer not null, product_id integer not null, price_instruction_header_id integer not null,
  sell_price numeric(12,2) not null,
  creation_date timestamp default localtimestamp not null, version_date timestamp default localtimestamp not null,
  constraint pk_price_instruction_position primary key (id),
  constraint fk_price_instruction_header_id foreign key (price_instruction_header_id)
    references price_instruction_header (id) on delete cascade
);
create index if not exists idx_price_instruction_hdr_id on price_instruction_position (price_instruction_header_id);
create sequence if not exists seq_price_instruction_position start with 1 increment by 1 no minvalue maxvalue 9223372036854775807 no cycle cache 20;
create or replace trigger trig_price_instr_position_bins before insert on price_instruction_position
  for each row execute function vask_fill_key_guarded('seq_price_instruction_position');

create table if not exists watchdog_recipient (
  id integer not null, phone_number varchar(11) not null, owner varchar(255) not null,
  creation_date timestamp default localtimestamp not null, version_date timestamp default localtimestamp not null,
  constraint pk_watchdog_recipient primary key (id)
);
create sequence if not exists seq_watchdog_recipient start with 1 increment by 1 no minvalue maxvalue 9223372036854775807 no cycle cache 20;
create or replace trigger watchdog_recipient_bins before insert on watchdog_recipient
  for each row execute function vask_fill_key_guarded('seq_watchdog_recipient');

create table if not exists sim_registration (
  id integer, transaction_id varchar(36) not null, external_transaction_id varchar(255) not null,
  operator_id integer not null, status integer not null, description varchar(255), sync integer default 0 not null,
  user_id integer not null,
  creation_date timestamp default localtimestamp not null, version_date timestamp default localtimestamp not null,
  constraint pk_sim_registration primary key (id)
);
create sequence if not exists seq_sim_registration start with 1 increment by 1 no minvalue maxvalue 9223372036854775807 no cycle cache 20;
create or replace trigger sim_registration_bins before insert on sim_registration
  for each row execute function vask_fill_key_guarded('seq_sim_registration');

create table if not exists printlabels (
  id integer, poztowid integer not null unique, userid integer, workstationid integer, quantity integer,
  constraint pk_printlabels primary key (id)
);
create sequence if not exists seq_printlabels start with 1 increment by 1 no minvalue maxvalue 9223372036854775807 no cycle cache 20;
create or replace trigger printlabels_bins before insert on printlabels
  for each row execute function vask_fill_key_guarded('seq_printlabels');
create table if not exists printlabelsquantitydef (
  poztowid integer not null, quantity integer,
  constraint pk_plq_poztowid primary key (poztowid)
);

alter table if exists pozzlecpozrozch add column if not exists status integer default 0;
alter table if exists nagltr add column if not exists reszta numeric(10,2) default 0;
alter table if exists nagldokprzych add column if not exists url varchar(255);
alter table if exists pozdokzlec add column if not exists zewnrpoz varchar(40);

create table if not exists paytermtr (
  docid integer, tabledok integer, transactionsucced integer, "authorization" integer, transactiontype integer,
  pincorrect integer, amount numeric(14,4), transactionnumber varchar(100), appid varchar(100),
  authorizationcode varchar(100), termid varchar(100), applicationcryptogram varchar(100), cardname varchar(100),
  cardtype integer, maskedcardnumber varchar(100), posid varchar(100), odometer integer, cashier varchar(100),
  issuedate timestamp, docinfo varchar(100)
);
do $$
begin
  -- The first key of the table, on the document; the next step keys it on its own id.
  if not exists (select 1 from pg_constraint where conrelid = 'paytermtr'::regclass and contype = 'p') then
    alter table paytermtr add constraint pk_paytermtr primary key (docid, tabledok);
  end if;
end $$;
