-- The goods import reads the current codes of one goods at a time: the
-- codes by their goods, and each code's latest version by its key, without
-- reading the whole code history for each goods.
create index if not exists idx_kodkreskowyh_tabela_rec on kodkreskowyh (tableid, recid);
create index if not exists idx_kodkreskowyh_wersja on kodkreskowyh (kodkreskowyid, kodkreskowyhid);
