-- Loyalty points collected on a contractor's card, by card number.
create table if not exists vxlpktkarta (
  vxlpktkartaid integer not null,
  nrkarty varchar(40),
  kontrahid integer,
  punkty numeric(14,4) default 0,
  constraint pk_vxlpktkarta primary key (vxlpktkartaid)
);
create index if not exists idx_vxlpktkarta_nrkarty on vxlpktkarta (nrkarty, kontrahid);
create sequence if not exists seq_vxlpktkarta;
create or replace trigger trig_vxlpktkarta_bins before insert on vxlpktkarta
  for each row execute function vask_fill_key_guarded('seq_vxlpktkarta', 'vxlpktkartaid');
