-- The goods catalogue reads an item's analytics, barcodes and raw-material
-- stock by the item's key.
create index if not exists idx_apt_poztowid on analitykapoztow (poztowid, id);
create index if not exists idx_kodkreskowy_recid on kodkreskowy (recid, tableid);
create index if not exists idx_pozmags_poztowid on pozmags (poztowid);
