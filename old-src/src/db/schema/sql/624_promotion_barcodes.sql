-- Barcodes of promotions.
create table if not exists promotion_barcode (
  id integer, barcode varchar(50), global_id integer, version_date timestamp, creation_date timestamp,
  constraint pk_promotionbarcode primary key (id)
);
create sequence if not exists seq_promotion_barcode start with 1 increment by 1 no minvalue maxvalue 9223372036854775807 no cycle cache 20;
create or replace trigger promotion_barcode_bins before insert on promotion_barcode
  for each row execute function vask_fill_key_guarded('seq_promotion_barcode');
create index if not exists idx_promobcbarcode on promotion_barcode (barcode);
create index if not exists idx_promobcglobalid on promotion_barcode (global_id);
create table if not exists promotion_barcode_ref (
  promotion_header_id integer, promotion_barcode_id integer, global_id integer,
  version_date timestamp, creation_date timestamp,
  constraint pk_promotionbarcoderef primary key (promotion_header_id, promotion_barcode_id)
);
create index if not exists idx_promobcrcodeid on promotion_barcode_ref (promotion_barcode_id);
create index if not exists idx_promobcrglobalid on promotion_barcode_ref (global_id);
alter table if exists promotion_header add column if not exists options integer;
