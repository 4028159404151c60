-- The stock analysis keeps the VAT rate (per cent) of the article beside
-- its latest batch's prices.
alter table analitykapoztow add column if not exists vatprocent numeric(14,4) default 0;
