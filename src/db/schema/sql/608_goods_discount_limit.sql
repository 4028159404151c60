-- Largest discount amount of a goods item; searches of a customer's sales documents.
alter table if exists poztow add column if not exists maxrabatkwota numeric(10,4) default 0;
create index if not exists idxnagldokrozchkiddata on nagldokrozch (kontrahid, data);
create index if not exists idxnagldokrozchkidtd on nagldokrozch (kontrahid, typdok);
