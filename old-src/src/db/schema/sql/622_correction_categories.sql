-- Categories of stock corrections and their assignment to corrections.
create table if not exists corr_dict (
  id integer not null, active integer not null, name varchar(250) not null unique, code varchar(250),
  global_id integer,
  version_date timestamp default localtimestamp not null, creation_date timestamp default localtimestamp not null,
  constraint pk_corr_dict primary key (id)
);
create index if not exists idx_corr_dict_global_id on corr_dict (global_id);
create sequence if not exists seq_corr_dict start with 1 increment by 1 no minvalue maxvalue 9223372036854775807 no cycle cache 20;
create or replace trigger corr_dict_bins before insert on corr_dict
  for each row execute function vask_fill_key_guarded('seq_corr_dict');

create table if not exists doc_out_corr_dict (
  id integer not null, doc_id integer not null, doc_type integer not null, doc_dict_id integer not null,
  dict_name varchar(250) not null, dict_code varchar(250),
  constraint pk_do_corr_dict primary key (id)
);
create index if not exists idx_docoutcorrdictdocidtype on doc_out_corr_dict (doc_id, doc_type);
create sequence if not exists seq_doc_out_corr_dict start with 1 increment by 1 no minvalue maxvalue 9223372036854775807 no cycle cache 20;
create or replace trigger doc_out_corr_dict_bins before insert on doc_out_corr_dict
  for each row execute function vask_fill_key_guarded('seq_doc_out_corr_dict');

create table if not exists doc_in_corr_dict (
  id integer not null, doc_id integer not null, doc_type integer not null, doc_dict_id integer not null,
  dict_name varchar(250) not null, dict_code varchar(250),
  constraint pk_di_corr_dict primary key (id)
);
create index if not exists idx_docincorrdictdocidtype on doc_in_corr_dict (doc_id, doc_type);
create sequence if not exists seq_doc_in_corr_dict start with 1 increment by 1 no minvalue maxvalue 9223372036854775807 no cycle cache 20;
create or replace trigger doc_in_corr_dict_bins before insert on doc_in_corr_dict
  for each row execute function vask_fill_key_guarded('seq_doc_in_corr_dict');

create table if not exists doc_surowce_in_corr_dict (
  id integer not null, doc_id integer not null, doc_type integer not null, doc_dict_id integer not null,
  dict_name varchar(250) not null, dict_code varchar(250),
  constraint pk_dsi_corr_dict primary key (id)
);
create index if not exists idx_docsurincorrdictdocidtype on doc_surowce_in_corr_dict (doc_id, doc_type);
create sequence if not exists seq_doc_sur_in_corr_dict start with 1 increment by 1 no minvalue maxvalue 9223372036854775807 no cycle cache 20;
create or replace trigger doc_sur_in_corr_dict_bins before insert on doc_surowce_in_corr_dict
  for each row execute function vask_fill_key_guarded('seq_doc_sur_in_corr_dict');

-- Fuellings as the dispenser server records them.
create table if not exists tankhist (
  idtank integer not null, datatank timestamp default localtimestamp, ilosc numeric(10,4), paliwoid integer,
  nrdystr integer, cenajedn numeric(10,4), wazid integer, ownerid integer, operationid integer,
  constraint pk_idtank primary key (idtank)
);
