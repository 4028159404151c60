-- The purchase price per sale unit of a raw-material batch, which the recipe
-- printout values the raw materials by.
alter table pozmags add column if not exists cenazak numeric(14,4);
