-- The empty general base: the seven fixed tables and the ten settings rows.
-- Every column but id holds text; numbers are texts with a decimal comma.
CREATE TABLE "Razdel" ("id" INTEGER PRIMARY KEY AUTOINCREMENT, "Вид меню" TEXT);
CREATE TABLE "Nakladnaya" ("id" INTEGER PRIMARY KEY AUTOINCREMENT, "№" TEXT, "Материальные ценности" TEXT,
  "Единицы измерения" TEXT, "Доп" TEXT, "Доп2" TEXT);
CREATE TABLE "Podpisi" ("id" INTEGER PRIMARY KEY AUTOINCREMENT,
  "pol_1" TEXT, "pol_2" TEXT, "pol_3" TEXT, "pol_4" TEXT, "pol_5" TEXT, "pol_6" TEXT, "pol_7" TEXT,
  "pol_8" TEXT, "pol_9" TEXT, "pol_10" TEXT, "pol_11" TEXT, "pol_12" TEXT, "pol_13" TEXT, "pol_14" TEXT);
CREATE TABLE "Setting" ("id" INTEGER PRIMARY KEY AUTOINCREMENT, "set_1" TEXT, "set_2" TEXT);
CREATE TABLE "PodRazdel_obr" ("id" INTEGER PRIMARY KEY AUTOINCREMENT, "Раздел меню" TEXT);
CREATE TABLE "BS_obr" ("id" INTEGER PRIMARY KEY AUTOINCREMENT, "Выбор" TEXT, "Название" TEXT, "Цена 1 п" TEXT,
  "Порций" TEXT, "Выход" TEXT, "Калорийность" TEXT, "Раздел" TEXT, "Номер блюда" TEXT, "Б" TEXT, "Ж" TEXT,
  "У" TEXT);
CREATE TABLE "GB_obr" ("id" INTEGER PRIMARY KEY AUTOINCREMENT, "Продукт" TEXT, "Цена с наценкой" TEXT,
  "Кол-во продуктов" TEXT, "Сумма" TEXT, "Доп" TEXT);

-- set_1: 1 recalculate on opening, 2 use the server, 3 address, 4 port, 5 login,
--        6 password, 7 logo in the menu, 8 ОКУД of the requisition-invoice,
--        9 ОКУД of the calculation card, 10 ОКПО.
-- set_2: 1/2 requisition sort item and direction, 3/4 grammage sort item and
--        direction, 6/7/8 decimals of money, one-portion weight, quantities.
INSERT INTO "Setting" ("id", "set_1", "set_2") VALUES
  (1, '0', 'Нет'),
  (2, '0', '1'),
  (3, '', 'Нет'),
  (4, '', '1'),
  (5, '', ''),
  (6, '', '2'),
  (7, '0', '3'),
  (8, '0315006', '3'),
  (9, '0330501', ''),
  (10, '', '');
