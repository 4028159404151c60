-- The loyalty promotions the terminal-server transfer brings: promotions,
-- their product and group rows (with the conditions of the extended ones),
-- receipt-value ranges and the profits of the extended ones. The program
-- creates nothing at run time, so every column is here; run again, it changes
-- nothing. A row inserted with key 0 gets the next key from its sequence.

create sequence if not exists seq_promo;
create sequence if not exists seq_promopos;
create sequence if not exists seq_promorange;

create table if not exists promo (
  promoid integer primary key,
  aktywny integer,
  startdate timestamp,
  enddate timestamp,
  type integer,
  nr varchar(40),
  name varchar(1024),
  minval numeric(14,4)
);
alter table promo add column if not exists powtazalna integer;
create index if not exists idx_promo_nr on promo (nr);

create table if not exists promopos (
  promoposid integer primary key,
  promoid integer,
  productid integer,
  ilosc numeric(14,4),
  promoval numeric(14,4),
  ean varchar(40)
);
alter table promopos add column if not exists posid integer;
alter table promopos add column if not exists promotype integer;
alter table promopos add column if not exists conditiontype integer;
alter table promopos add column if not exists kwota numeric(14,4);
alter table promopos add column if not exists paymentguid varchar(40);
alter table promopos add column if not exists paymentvalue numeric(14,4);
alter table promopos add column if not exists numberacceptanceregexp varchar(40);
alter table promopos add column if not exists receiptvaluethresholdoffset numeric(14,4);
alter table promopos add column if not exists receiptvaluethreshold numeric(14,4);
alter table promopos add column if not exists visitfreqperiod integer;
alter table promopos add column if not exists visitfreqthresholdoffset integer;
alter table promopos add column if not exists visitfreqthreshold integer;
create index if not exists idx_promopos_promo on promopos (promoid, productid);

create table if not exists promorange (
  promorangeid integer primary key,
  promoid integer,
  minval numeric(14,4),
  perc numeric(14,4),
  round numeric(14,4),
  correction numeric(14,4)
);
create index if not exists idx_promorange_promo on promorange (promoid);

create table if not exists promoprofits (
  id integer primary key,
  promoid integer,
  profittype integer,
  discounttype integer,
  discountvalue numeric(14,4),
  percentagediscount numeric(14,4),
  productid integer,
  articlequantity numeric(14,4),
  articlesellprice numeric(14,4),
  giftid integer,
  giftquantity integer,
  accomplishmenttype integer,
  ticketactivationafterdays integer,
  ticketexpiresafterdays integer
);
create index if not exists idx_promoprofits_promo on promoprofits (promoid);

-- The import finds goods by their code and groups by their number.
create index if not exists idx_poztow_kod on poztow (kod);
create index if not exists idx_grupypoztow_nr on grupypoztow (nr);

-- Extended promotions bring their own keys, so a promotion inserted with 0
-- takes the next free one.
create or replace function vask_promo_key() returns trigger
language plpgsql as $$
declare
  v bigint;
begin
  if coalesce(new.promoid, 0) = 0 then
    loop
      v := nextval('seq_promo');
      exit when not exists (select 1 from promo where promoid = v);
    end loop;
    new.promoid := v;
  end if;
  return new;
end $$;
create or replace trigger trig_promo_bins before insert on promo
  for each row execute function vask_promo_key();

create or replace function vask_promopos_key() returns trigger
language plpgsql as $$
begin
  new.promoposid := nextval('seq_promopos');
  return new;
end $$;
create or replace trigger trig_promopos_bins before insert on promopos
  for each row when (new.promoposid is null or new.promoposid = 0) execute function vask_promopos_key();

create or replace function vask_promorange_key() returns trigger
language plpgsql as $$
begin
  new.promorangeid := nextval('seq_promorange');
  return new;
end $$;
create or replace trigger trig_promorange_bins before insert on promorange
  for each row when (new.promorangeid is null or new.promorangeid = 0) execute function vask_promorange_key();
