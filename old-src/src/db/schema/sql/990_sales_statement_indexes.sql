-- The statement of sales documents costs each document by its transaction
-- number, one look-up per document.
create index if not exists idx_poztrsprz_numer on poztrsprz (numer);
