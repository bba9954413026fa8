-- Schema of an account set, written once for every database kind. The build copies this file
-- beside acctset (bin/db/schema.sql); acctset and the tests read it and write it out for the kind
-- of database at hand through the SQL dialect (`acctset schema --provider sqlite|postgresql|
-- sqlserver` prints the result), which gives each neutral column type its engine's type:
--   TEXT, INTEGER, NUMERIC  text, whole numbers, exact amounts and quantities
--   DOUBLE                  binary floating point (BOM usages, so that usage divided by base
--                           quantity is never an integer division)
--   BLOB                    bytes (pictures, signatures, stored files)
--   DATETIME                a date and time of day (bill headers); SQLite keeps it as text
--                           "yyyy-MM-dd HH:mm:ss", so that text order is time order
--   ID IDENTITY             an increasing integer key (every line table has one: it orders the
--                           lines of a bill)
-- Dates kept as grid text in bill lines stay TEXT ("yyyy-MM-dd"), as does the log time. A column
-- that must be unique only when filled is declared UNIQUE without NOT NULL. Views, indexes and
-- every other statement are written in SQL that all kinds read alike.
-- Every bill header carries the columns the bill framework writes: 附注, 建档时间, 制单, 修改时间,
-- 修改人, 修改版次, 审核, 审核人, 打印次数.

-- ---------------------------------------------------------------------------------------------
-- System tables
-- ---------------------------------------------------------------------------------------------

CREATE TABLE CONFIG (IDTYPE TEXT NOT NULL PRIMARY KEY, IDVALUE TEXT);

CREATE TABLE LOG (编号 INTEGER NOT NULL PRIMARY KEY, 时间 TEXT, 操作员 TEXT, 类型 TEXT, 动作 TEXT, 描述 TEXT);
CREATE INDEX LOG_时间 ON LOG(时间);

-- Operators and their groups; a group is a row of its own whose 用户组 is empty.
-- 密码 holds an Argon2id hash ($argon2id$...; older sets: pbkdf2-sha256$...); 属性 '1' hides the row from the login list;
-- 签名 is the signature picture (JPEG) of the operator, printed on bills.
CREATE TABLE STDLB (
  用户名 TEXT NOT NULL PRIMARY KEY,
  密码 TEXT,
  用户组 TEXT,
  权限 TEXT,
  属性 TEXT,
  签名 BLOB,
  备注 TEXT
);
CREATE INDEX STDLB_用户组 ON STDLB(用户组);

CREATE TABLE PRINTS (
  name TEXT NOT NULL,
  owner TEXT NOT NULL,
  Data BLOB,
  number INTEGER,
  PRIMARY KEY (name, owner)
);
CREATE INDEX PRINTS_owner ON PRINTS(owner);

CREATE TABLE DJBHRULE (单据名称 TEXT NOT NULL PRIMARY KEY, 单号前辍 TEXT, 年份位数 TEXT, 月份位数 TEXT, 日期位数 TEXT, 号码位数 TEXT, 保存时生成 TEXT);

-- Closed accounting periods.
CREATE TABLE JCRECORD (
  年份 INTEGER NOT NULL,
  月份 INTEGER NOT NULL,
  结帐时间 DATETIME,
  操作员 TEXT,
  PRIMARY KEY (年份, 月份)
);

CREATE TABLE BILL_ATTACH_B (
  BILLNAME TEXT NOT NULL,
  BILLNO TEXT NOT NULL,
  ATTACHNAME TEXT NOT NULL,
  PATH TEXT,
  DATA BLOB,
  PRIMARY KEY (BILLNAME, BILLNO, ATTACHNAME)
);

CREATE TABLE BILL_FACE_B (
  BILLNAME TEXT NOT NULL,
  USERNAME TEXT NOT NULL,
  GRID1 TEXT,
  TAG TEXT,
  PRIMARY KEY (BILLNAME, USERNAME)
);

-- ---------------------------------------------------------------------------------------------
-- Master data
-- ---------------------------------------------------------------------------------------------

CREATE TABLE STBZB (
  币种名称 TEXT NOT NULL PRIMARY KEY,
  货币符号 TEXT UNIQUE,
  汇率 NUMERIC DEFAULT 1,
  备注 TEXT,
  本币 INTEGER DEFAULT 0
);

-- Departments and workshops.
CREATE TABLE BMB (
  部门名称 TEXT NOT NULL PRIMARY KEY,
  负责人 TEXT,
  电话 TEXT,
  备注 TEXT
);

CREATE TABLE STYHB (
  帐户名 TEXT NOT NULL PRIMARY KEY,
  帐户类型 TEXT,
  部门 TEXT,
  银行帐号 TEXT,
  开户银行 TEXT,
  存款类别 TEXT,
  备注 TEXT
);
CREATE INDEX STYHB_帐户类型 ON STYHB(帐户类型);

-- Running balance of each settlement account per currency.
CREATE TABLE ZHJEB (
  帐户名 TEXT NOT NULL,
  币别 TEXT NOT NULL,
  金额 NUMERIC DEFAULT 0,
  PRIMARY KEY (帐户名, 币别)
);

-- Opening balance of each settlement account per currency and starting period.
CREATE TABLE JCZHB (
  帐户名 TEXT NOT NULL,
  币别 TEXT NOT NULL,
  期初金额 NUMERIC DEFAULT 0,
  年份 INTEGER NOT NULL,
  月份 INTEGER NOT NULL,
  PRIMARY KEY (帐户名, 币别, 年份, 月份)
);

CREATE TABLE XSKHB (
  客户名 TEXT NOT NULL PRIMARY KEY,
  客户代码 TEXT UNIQUE,
  区域 TEXT,
  联系人 TEXT,
  电话 TEXT,
  传真 TEXT,
  地址 TEXT,
  邮编 TEXT,
  币种 TEXT,
  月结日期 INTEGER,
  预收款 NUMERIC DEFAULT 0,
  业务员 TEXT,
  开户银行 TEXT,
  银行帐号 TEXT,
  税号 TEXT,
  备注 TEXT
);
CREATE INDEX XSKHB_区域 ON XSKHB(区域, 客户名);

CREATE TABLE CGGYSB (
  供应商名 TEXT NOT NULL PRIMARY KEY,
  供应商代码 TEXT UNIQUE,
  区域 TEXT,
  联系人 TEXT,
  电话 TEXT,
  传真 TEXT,
  地址 TEXT,
  邮编 TEXT,
  币种 TEXT,
  月结日期 INTEGER,
  预付款 NUMERIC DEFAULT 0,
  开户银行 TEXT,
  银行帐号 TEXT,
  税号 TEXT,
  备注 TEXT
);
CREATE INDEX CGGYSB_区域 ON CGGYSB(区域, 供应商名);

-- Materials; 类型 is one of 成品, 半成品, 原材料, 虚拟件 (phantom part).
CREATE TABLE SPMCB (
  物料编号 TEXT NOT NULL PRIMARY KEY,
  品名规格 TEXT,
  类型 TEXT,
  类别 TEXT,
  计量单位 TEXT,
  成本价 NUMERIC,
  参考进价 NUMERIC,
  参考售价 NUMERIC,
  主供应商 TEXT,
  主客户 TEXT,
  完成周期 INTEGER DEFAULT 0,
  安全库存 NUMERIC,
  默认仓库 TEXT,
  备注 TEXT
);
CREATE INDEX SPMCB_类型 ON SPMCB(类型);
CREATE INDEX SPMCB_主供应商 ON SPMCB(主供应商);

CREATE TABLE CKMCB (
  仓库名称 TEXT NOT NULL PRIMARY KEY,
  仓管 TEXT,
  地址 TEXT,
  电话 TEXT,
  备注 TEXT
);

-- Partner item numbers and names of a material.
CREATE TABLE SPKHBHB (
  厂商 TEXT NOT NULL,
  物料编号 TEXT NOT NULL,
  厂商货号 TEXT,
  厂商货名 TEXT,
  PRIMARY KEY (厂商, 物料编号)
);

CREATE TABLE KCB (仓库名称 TEXT NOT NULL, 物料编号 TEXT NOT NULL, 库存数量 NUMERIC DEFAULT 0, 成本单价 NUMERIC, PRIMARY KEY (仓库名称, 物料编号));
CREATE INDEX KCB_物料编号 ON KCB(物料编号);

-- Bills of materials: one BOMDB row per BOM, its component rows in BOMDB_ITEM.
CREATE TABLE BOMDB (
  ID IDENTITY,
  编号 TEXT NOT NULL UNIQUE,
  产品编号 TEXT NOT NULL,
  BOM用途 TEXT,
  版本号 TEXT,
  默认使用 INTEGER DEFAULT 0,
  附注 TEXT,
  建档时间 DATETIME,
  制单 TEXT,
  修改时间 DATETIME,
  修改人 TEXT,
  修改版次 INTEGER DEFAULT 0,
  审核 TEXT,
  审核人 TEXT,
  打印次数 INTEGER DEFAULT 0
);
CREATE INDEX BOMDB_产品编号 ON BOMDB(产品编号);

CREATE TABLE BOMDB_ITEM (
  ID IDENTITY,
  编号 TEXT NOT NULL,
  子件编号 TEXT NOT NULL,
  用量 DOUBLE,
  基数 DOUBLE,
  损耗率 DOUBLE,
  备注 TEXT
);
CREATE INDEX BOMDB_ITEM_编号 ON BOMDB_ITEM(编号);
CREATE INDEX BOMDB_ITEM_子件编号 ON BOMDB_ITEM(子件编号);

-- ---------------------------------------------------------------------------------------------
-- Sales and purchasing bills (entered by the sales and purchasing modules, settled here)
-- ---------------------------------------------------------------------------------------------

CREATE TABLE XSPTB (
  出货单号 TEXT NOT NULL PRIMARY KEY,
  出货时间 DATETIME,
  客户 TEXT,
  客户代码 TEXT,
  业务员 TEXT,
  出货仓 TEXT,
  币别 TEXT,
  汇率 NUMERIC DEFAULT 1,
  原币金额 NUMERIC DEFAULT 0,
  本币金额 NUMERIC DEFAULT 0,
  已收款 NUMERIC DEFAULT 0,
  立帐方式 TEXT,
  附注 TEXT,
  建档时间 DATETIME,
  制单 TEXT,
  修改时间 DATETIME,
  修改人 TEXT,
  修改版次 INTEGER DEFAULT 0,
  审核 TEXT,
  审核人 TEXT,
  打印次数 INTEGER DEFAULT 0
);
CREATE INDEX XSPTB_客户 ON XSPTB(客户, 出货时间);
CREATE INDEX XSPTB_出货时间 ON XSPTB(出货时间);

CREATE TABLE XSPTB_ITEM (
  ID IDENTITY,
  出货单号 TEXT NOT NULL,
  订单号 TEXT,
  验收单号 TEXT,
  产品编号 TEXT,
  品名规格 TEXT,
  单位 TEXT,
  数量 NUMERIC,
  单价 NUMERIC,
  金额 NUMERIC,
  备注 TEXT
);
CREATE INDEX XSPTB_ITEM_出货单号 ON XSPTB_ITEM(出货单号);
CREATE INDEX XSPTB_ITEM_产品编号 ON XSPTB_ITEM(产品编号);

CREATE TABLE XSTHB (
  退货单号 TEXT NOT NULL PRIMARY KEY,
  退货时间 DATETIME,
  客户 TEXT,
  客户代码 TEXT,
  业务员 TEXT,
  进货仓 TEXT,
  币别 TEXT,
  汇率 NUMERIC DEFAULT 1,
  原币金额 NUMERIC DEFAULT 0,
  本币金额 NUMERIC DEFAULT 0,
  已退款 NUMERIC DEFAULT 0,
  立帐方式 TEXT,
  附注 TEXT,
  建档时间 DATETIME,
  制单 TEXT,
  修改时间 DATETIME,
  修改人 TEXT,
  修改版次 INTEGER DEFAULT 0,
  审核 TEXT,
  审核人 TEXT,
  打印次数 INTEGER DEFAULT 0
);
CREATE INDEX XSTHB_客户 ON XSTHB(客户, 退货时间);
CREATE INDEX XSTHB_退货时间 ON XSTHB(退货时间);

CREATE TABLE XSTHB_ITEM (
  ID IDENTITY,
  退货单号 TEXT NOT NULL,
  出货单号 TEXT,
  产品编号 TEXT,
  品名规格 TEXT,
  单位 TEXT,
  数量 NUMERIC,
  单价 NUMERIC,
  金额 NUMERIC,
  备注 TEXT
);
CREATE INDEX XSTHB_ITEM_退货单号 ON XSTHB_ITEM(退货单号);
CREATE INDEX XSTHB_ITEM_产品编号 ON XSTHB_ITEM(产品编号);

CREATE TABLE CGKDB (
  入库单号 TEXT NOT NULL PRIMARY KEY,
  入库时间 DATETIME,
  供应商 TEXT,
  供应商代码 TEXT,
  采购员 TEXT,
  进货仓 TEXT,
  币别 TEXT,
  汇率 NUMERIC DEFAULT 1,
  原币金额 NUMERIC DEFAULT 0,
  本币金额 NUMERIC DEFAULT 0,
  已付款 NUMERIC DEFAULT 0,
  立帐方式 TEXT,
  附注 TEXT,
  建档时间 DATETIME,
  制单 TEXT,
  修改时间 DATETIME,
  修改人 TEXT,
  修改版次 INTEGER DEFAULT 0,
  审核 TEXT,
  审核人 TEXT,
  打印次数 INTEGER DEFAULT 0
);
CREATE INDEX CGKDB_供应商 ON CGKDB(供应商, 入库时间);
CREATE INDEX CGKDB_入库时间 ON CGKDB(入库时间);

CREATE TABLE CGKDB_ITEM (
  ID IDENTITY,
  入库单号 TEXT NOT NULL,
  订单号 TEXT,
  物料编号 TEXT,
  品名规格 TEXT,
  单位 TEXT,
  数量 NUMERIC,
  单价 NUMERIC,
  金额 NUMERIC,
  备注 TEXT
);
CREATE INDEX CGKDB_ITEM_入库单号 ON CGKDB_ITEM(入库单号);
CREATE INDEX CGKDB_ITEM_物料编号 ON CGKDB_ITEM(物料编号);

CREATE TABLE CGTHB (
  退货单号 TEXT NOT NULL PRIMARY KEY,
  退货时间 DATETIME,
  供应商 TEXT,
  供应商代码 TEXT,
  采购员 TEXT,
  出货仓 TEXT,
  币别 TEXT,
  汇率 NUMERIC DEFAULT 1,
  原币金额 NUMERIC DEFAULT 0,
  本币金额 NUMERIC DEFAULT 0,
  已退款 NUMERIC DEFAULT 0,
  立帐方式 TEXT,
  附注 TEXT,
  建档时间 DATETIME,
  制单 TEXT,
  修改时间 DATETIME,
  修改人 TEXT,
  修改版次 INTEGER DEFAULT 0,
  审核 TEXT,
  审核人 TEXT,
  打印次数 INTEGER DEFAULT 0
);
CREATE INDEX CGTHB_供应商 ON CGTHB(供应商, 退货时间);
CREATE INDEX CGTHB_退货时间 ON CGTHB(退货时间);

CREATE TABLE CGTHB_ITEM (
  ID IDENTITY,
  退货单号 TEXT NOT NULL,
  入库单号 TEXT,
  物料编号 TEXT,
  品名规格 TEXT,
  单位 TEXT,
  数量 NUMERIC,
  单价 NUMERIC,
  金额 NUMERIC,
  备注 TEXT
);
CREATE INDEX CGTHB_ITEM_退货单号 ON CGTHB_ITEM(退货单号);
CREATE INDEX CGTHB_ITEM_物料编号 ON CGTHB_ITEM(物料编号);

-- Monthly statements; 对帐单号 is the partner name, a blank, then year-month (for example "X 2005-3").
CREATE TABLE XSYJB (
  ID IDENTITY,
  对帐单号 TEXT NOT NULL,
  客户 TEXT,
  年份 INTEGER,
  月份 INTEGER,
  起始日期 DATETIME,
  截止日期 DATETIME,
  币种 TEXT,
  总金额 NUMERIC DEFAULT 0,
  已收款 NUMERIC DEFAULT 0,
  对帐日期 DATETIME,
  附注 TEXT
);
CREATE INDEX XSYJB_对帐单号 ON XSYJB(对帐单号);
CREATE INDEX XSYJB_客户 ON XSYJB(客户);

CREATE TABLE CGYJB (
  ID IDENTITY,
  对帐单号 TEXT NOT NULL,
  供应商 TEXT,
  年份 INTEGER,
  月份 INTEGER,
  起始日期 DATETIME,
  截止日期 DATETIME,
  币种 TEXT,
  总金额 NUMERIC DEFAULT 0,
  已付款 NUMERIC DEFAULT 0,
  对帐日期 DATETIME,
  附注 TEXT
);
CREATE INDEX CGYJB_对帐单号 ON CGYJB(对帐单号);
CREATE INDEX CGYJB_供应商 ON CGYJB(供应商);

-- ---------------------------------------------------------------------------------------------
-- Receivables and payables
-- ---------------------------------------------------------------------------------------------

CREATE TABLE XSSKB (
  收款单号 TEXT NOT NULL PRIMARY KEY,
  收款时间 DATETIME,
  客户 TEXT,
  现金 NUMERIC,
  现金帐户 TEXT,
  银行存款 NUMERIC,
  银行存款帐户 TEXT,
  票据 NUMERIC,
  预收 NUMERIC,
  折让 NUMERIC,
  币种 TEXT,
  汇率 NUMERIC,
  超收处理 TEXT,
  超收金额 NUMERIC,
  原币冲帐 INTEGER DEFAULT 0,
  附注 TEXT,
  建档时间 DATETIME,
  制单 TEXT,
  修改时间 DATETIME,
  修改人 TEXT,
  修改版次 INTEGER DEFAULT 0,
  审核 TEXT,
  审核人 TEXT,
  打印次数 INTEGER DEFAULT 0
);
CREATE INDEX XSSKB_客户 ON XSSKB(客户);
CREATE INDEX XSSKB_收款时间 ON XSSKB(收款时间);

CREATE TABLE XSSKB_ITEM (
  ID IDENTITY,
  收款单号 TEXT NOT NULL,
  立帐单据 TEXT,
  立帐日期 TEXT,
  本次冲销 NUMERIC,
  标 TEXT
);
CREATE INDEX XSSKB_ITEM_收款单号 ON XSSKB_ITEM(收款单号);
CREATE INDEX XSSKB_ITEM_立帐单据 ON XSSKB_ITEM(立帐单据);

CREATE TABLE CGFKB (
  付款单号 TEXT NOT NULL PRIMARY KEY,
  付款时间 DATETIME,
  供应商 TEXT,
  现金 NUMERIC,
  现金帐户 TEXT,
  银行存款 NUMERIC,
  银行存款帐户 TEXT,
  票据 NUMERIC,
  预付 NUMERIC,
  折让 NUMERIC,
  币种 TEXT,
  汇率 NUMERIC,
  超付处理 TEXT,
  超付金额 NUMERIC,
  原币冲帐 INTEGER DEFAULT 0,
  附注 TEXT,
  建档时间 DATETIME,
  制单 TEXT,
  修改时间 DATETIME,
  修改人 TEXT,
  修改版次 INTEGER DEFAULT 0,
  审核 TEXT,
  审核人 TEXT,
  打印次数 INTEGER DEFAULT 0
);
CREATE INDEX CGFKB_供应商 ON CGFKB(供应商);
CREATE INDEX CGFKB_付款时间 ON CGFKB(付款时间);

CREATE TABLE CGFKB_ITEM (
  ID IDENTITY,
  付款单号 TEXT NOT NULL,
  立帐单据 TEXT,
  立帐日期 TEXT,
  本次冲销 NUMERIC,
  标 TEXT
);
CREATE INDEX CGFKB_ITEM_付款单号 ON CGFKB_ITEM(付款单号);
CREATE INDEX CGFKB_ITEM_立帐单据 ON CGFKB_ITEM(立帐单据);

-- Notes receivable and their state history.
CREATE TABLE YSPJB (
  票据号码 TEXT NOT NULL PRIMARY KEY,
  收票时间 DATETIME,
  币别 TEXT,
  汇率 NUMERIC,
  票别 TEXT,
  票据初况 TEXT,
  客户代码 TEXT,
  客户名称 TEXT,
  票面金额 NUMERIC,
  本币金额 NUMERIC,
  对方帐号 TEXT,
  对方银行 TEXT,
  到期日期 DATETIME,
  收款帐户 TEXT,
  收款单号 TEXT,
  票况 TEXT,
  附注 TEXT,
  建档时间 DATETIME,
  制单 TEXT,
  修改时间 DATETIME,
  修改人 TEXT,
  修改版次 INTEGER DEFAULT 0,
  审核 TEXT,
  审核人 TEXT,
  打印次数 INTEGER DEFAULT 0
);
CREATE INDEX YSPJB_客户代码 ON YSPJB(客户代码);
CREATE INDEX YSPJB_到期日期 ON YSPJB(到期日期);
CREATE INDEX YSPJB_收票时间 ON YSPJB(收票时间);

CREATE TABLE YSPJB_ITEM (
  ID IDENTITY,
  票据号码 TEXT NOT NULL,
  票况 TEXT,
  变动日期 TEXT,
  变动人 TEXT,
  备注 TEXT
);
CREATE INDEX YSPJB_ITEM_票据号码 ON YSPJB_ITEM(票据号码);

-- ---------------------------------------------------------------------------------------------
-- Outsourced processing
-- ---------------------------------------------------------------------------------------------

CREATE TABLE WWDDB (
  订单号 TEXT NOT NULL PRIMARY KEY,
  下单时间 DATETIME,
  加工厂商 TEXT,
  供应商代码 TEXT,
  供应商联系人 TEXT,
  供应商电话 TEXT,
  供应商地址 TEXT,
  供应商传真 TEXT,
  业务员 TEXT,
  币别 TEXT,
  交货地点 TEXT,
  附注 TEXT,
  建档时间 DATETIME,
  制单 TEXT,
  修改时间 DATETIME,
  修改人 TEXT,
  修改版次 INTEGER DEFAULT 0,
  审核 TEXT,
  审核人 TEXT,
  打印次数 INTEGER DEFAULT 0
);
CREATE INDEX WWDDB_加工厂商 ON WWDDB(加工厂商);
CREATE INDEX WWDDB_下单时间 ON WWDDB(下单时间);

-- Goods the processing firm delivers back; 已交数 is what has been received so far.
CREATE TABLE WWDDB_ITEM (
  ID IDENTITY,
  订单号 TEXT NOT NULL,
  物料编号 TEXT,
  品名规格 TEXT,
  单位 TEXT,
  数量 NUMERIC,
  单价 NUMERIC,
  交货时间 TEXT,
  备注 TEXT,
  BOM TEXT,
  已交数 NUMERIC DEFAULT 0
);
CREATE INDEX WWDDB_ITEM_订单号 ON WWDDB_ITEM(订单号, 物料编号);
CREATE INDEX WWDDB_ITEM_物料编号 ON WWDDB_ITEM(物料编号);
CREATE INDEX WWDDB_ITEM_交货时间 ON WWDDB_ITEM(交货时间);

-- Materials sent out for an order; 已发数 is the net quantity issued so far.
CREATE TABLE WWDDB_YLB (
  ID IDENTITY,
  订单号 TEXT NOT NULL,
  物料编号 TEXT,
  品名规格 TEXT,
  单位 TEXT,
  数量 NUMERIC,
  已发数 NUMERIC DEFAULT 0,
  备注 TEXT
);
CREATE INDEX WWDDB_YLB_订单号 ON WWDDB_YLB(订单号, 物料编号);
CREATE INDEX WWDDB_YLB_物料编号 ON WWDDB_YLB(物料编号);

CREATE TABLE WWLLB (
  领料单号 TEXT NOT NULL PRIMARY KEY,
  领料时间 DATETIME,
  出料仓 TEXT,
  厂商 TEXT,
  发料人 TEXT,
  领料人 TEXT,
  外发订单号 TEXT,
  附注 TEXT,
  建档时间 DATETIME,
  制单 TEXT,
  修改时间 DATETIME,
  修改人 TEXT,
  修改版次 INTEGER DEFAULT 0,
  审核 TEXT,
  审核人 TEXT,
  打印次数 INTEGER DEFAULT 0
);
CREATE INDEX WWLLB_外发订单号 ON WWLLB(外发订单号);
CREATE INDEX WWLLB_厂商 ON WWLLB(厂商);
CREATE INDEX WWLLB_领料时间 ON WWLLB(领料时间);

CREATE TABLE WWLLB_ITEM (
  ID IDENTITY,
  领料单号 TEXT NOT NULL,
  物料编号 TEXT,
  品名规格 TEXT,
  单位 TEXT,
  数量 NUMERIC,
  成本价 NUMERIC,
  金额 NUMERIC,
  备注 TEXT
);
CREATE INDEX WWLLB_ITEM_领料单号 ON WWLLB_ITEM(领料单号);
CREATE INDEX WWLLB_ITEM_物料编号 ON WWLLB_ITEM(物料编号);

CREATE TABLE WWTLB (
  退料单号 TEXT NOT NULL PRIMARY KEY,
  退料时间 DATETIME,
  进料仓 TEXT,
  厂商 TEXT,
  收料人 TEXT,
  退料人 TEXT,
  外发订单号 TEXT,
  附注 TEXT,
  建档时间 DATETIME,
  制单 TEXT,
  修改时间 DATETIME,
  修改人 TEXT,
  修改版次 INTEGER DEFAULT 0,
  审核 TEXT,
  审核人 TEXT,
  打印次数 INTEGER DEFAULT 0
);
CREATE INDEX WWTLB_外发订单号 ON WWTLB(外发订单号);
CREATE INDEX WWTLB_厂商 ON WWTLB(厂商);
CREATE INDEX WWTLB_退料时间 ON WWTLB(退料时间);

CREATE TABLE WWTLB_ITEM (
  ID IDENTITY,
  退料单号 TEXT NOT NULL,
  物料编号 TEXT,
  品名规格 TEXT,
  单位 TEXT,
  数量 NUMERIC,
  成本价 NUMERIC,
  备注 TEXT
);
CREATE INDEX WWTLB_ITEM_退料单号 ON WWTLB_ITEM(退料单号);
CREATE INDEX WWTLB_ITEM_物料编号 ON WWTLB_ITEM(物料编号);

CREATE TABLE WWRKB (
  入库单号 TEXT NOT NULL PRIMARY KEY,
  入库时间 DATETIME,
  厂商 TEXT,
  供应商代码 TEXT,
  供应商联系人 TEXT,
  供应商电话 TEXT,
  供应商地址 TEXT,
  供应商传真 TEXT,
  外发订单号 TEXT,
  进货仓 TEXT,
  收货人 TEXT,
  附注 TEXT,
  建档时间 DATETIME,
  制单 TEXT,
  修改时间 DATETIME,
  修改人 TEXT,
  修改版次 INTEGER DEFAULT 0,
  审核 TEXT,
  审核人 TEXT,
  打印次数 INTEGER DEFAULT 0
);
CREATE INDEX WWRKB_外发订单号 ON WWRKB(外发订单号);
CREATE INDEX WWRKB_厂商 ON WWRKB(厂商);
CREATE INDEX WWRKB_入库时间 ON WWRKB(入库时间);

CREATE TABLE WWRKB_ITEM (
  ID IDENTITY,
  入库单号 TEXT NOT NULL,
  物料编号 TEXT,
  品名规格 TEXT,
  单位 TEXT,
  数量 NUMERIC,
  加工单价 NUMERIC,
  金额 NUMERIC,
  备注 TEXT
);
CREATE INDEX WWRKB_ITEM_入库单号 ON WWRKB_ITEM(入库单号);
CREATE INDEX WWRKB_ITEM_物料编号 ON WWRKB_ITEM(物料编号);

-- Inspection of outsourced goods (entered elsewhere; read by the order tracking form).
CREATE TABLE WWJNB (
  检验单号 TEXT NOT NULL PRIMARY KEY,
  检验时间 DATETIME,
  厂商 TEXT,
  外发订单号 TEXT,
  检验员 TEXT,
  附注 TEXT,
  建档时间 DATETIME,
  制单 TEXT,
  修改时间 DATETIME,
  修改人 TEXT,
  修改版次 INTEGER DEFAULT 0,
  审核 TEXT,
  审核人 TEXT,
  打印次数 INTEGER DEFAULT 0
);
CREATE INDEX WWJNB_外发订单号 ON WWJNB(外发订单号);
CREATE INDEX WWJNB_检验时间 ON WWJNB(检验时间);

CREATE TABLE WWJNB_ITEM (
  ID IDENTITY,
  检验单号 TEXT NOT NULL,
  物料编号 TEXT,
  品名规格 TEXT,
  单位 TEXT,
  总数量 NUMERIC,
  抽检数量 NUMERIC,
  品质问题 TEXT,
  退回数量 NUMERIC,
  备注 TEXT
);
CREATE INDEX WWJNB_ITEM_检验单号 ON WWJNB_ITEM(检验单号);

-- ---------------------------------------------------------------------------------------------
-- Views: one row per bill line, header columns joined to each line
-- ---------------------------------------------------------------------------------------------

CREATE VIEW BOMDB_VIEW AS
SELECT B.编号, B.产品编号, P.品名规格 AS 产品名称, B.BOM用途, B.版本号, B.默认使用,
       I.ID, I.子件编号, S.品名规格 AS 子件名称, S.类型 AS 子件类型, S.计量单位 AS 子件单位,
       I.用量, I.基数, I.损耗率, I.备注
FROM BOMDB B
JOIN BOMDB_ITEM I ON I.编号 = B.编号
LEFT JOIN SPMCB P ON P.物料编号 = B.产品编号
LEFT JOIN SPMCB S ON S.物料编号 = I.子件编号;

CREATE VIEW XSPTB_VIEW AS
SELECT H.出货单号, H.出货时间, H.客户, H.客户代码, H.业务员, H.出货仓, H.币别, H.汇率, H.原币金额, H.已收款,
       H.立帐方式, H.附注, H.制单, H.审核, I.ID, I.订单号, I.验收单号, I.产品编号, I.品名规格, I.单位,
       I.数量, I.单价, I.金额, I.备注
FROM XSPTB H
JOIN XSPTB_ITEM I ON I.出货单号 = H.出货单号;

CREATE VIEW XSTHB_VIEW AS
SELECT H.退货单号, H.退货时间, H.客户, H.客户代码, H.业务员, H.进货仓, H.币别, H.汇率, H.原币金额, H.已退款,
       H.立帐方式, H.附注, H.制单, H.审核, I.ID, I.出货单号, I.产品编号, I.品名规格, I.单位, I.数量,
       I.单价, I.金额, I.备注
FROM XSTHB H
JOIN XSTHB_ITEM I ON I.退货单号 = H.退货单号;

CREATE VIEW CGKDB_VIEW AS
SELECT H.入库单号, H.入库时间, H.供应商, H.供应商代码, H.采购员, H.进货仓, H.币别, H.汇率, H.原币金额, H.已付款,
       H.立帐方式, H.附注, H.制单, H.审核, I.ID, I.订单号, I.物料编号, I.品名规格, I.单位, I.数量,
       I.单价, I.金额, I.备注
FROM CGKDB H
JOIN CGKDB_ITEM I ON I.入库单号 = H.入库单号;

CREATE VIEW CGTHB_VIEW AS
SELECT H.退货单号, H.退货时间, H.供应商, H.供应商代码, H.采购员, H.出货仓, H.币别, H.汇率, H.原币金额, H.已退款,
       H.立帐方式, H.附注, H.制单, H.审核, I.ID, I.入库单号, I.物料编号, I.品名规格, I.单位, I.数量,
       I.单价, I.金额, I.备注
FROM CGTHB H
JOIN CGTHB_ITEM I ON I.退货单号 = H.退货单号;

-- A receipt or payment without lines (a pure prepayment) still shows, with empty line columns.
CREATE VIEW XSSKB_VIEW AS
SELECT H.收款单号, H.收款时间, H.客户, H.现金, H.现金帐户, H.银行存款, H.银行存款帐户, H.票据, H.预收, H.折让,
       H.币种, H.汇率, H.超收处理, H.超收金额, H.原币冲帐, H.附注, H.建档时间, H.制单, H.修改时间, H.修改人,
       H.修改版次, H.审核, H.审核人, H.打印次数, I.ID, I.立帐单据, I.立帐日期, I.本次冲销, I.标
FROM XSSKB H
LEFT JOIN XSSKB_ITEM I ON I.收款单号 = H.收款单号;

CREATE VIEW CGFKB_VIEW AS
SELECT H.付款单号, H.付款时间, H.供应商, H.现金, H.现金帐户, H.银行存款, H.银行存款帐户, H.票据, H.预付, H.折让,
       H.币种, H.汇率, H.超付处理, H.超付金额, H.原币冲帐, H.附注, H.建档时间, H.制单, H.修改时间, H.修改人,
       H.修改版次, H.审核, H.审核人, H.打印次数, I.ID, I.立帐单据, I.立帐日期, I.本次冲销, I.标
FROM CGFKB H
LEFT JOIN CGFKB_ITEM I ON I.付款单号 = H.付款单号;

CREATE VIEW WWDDB_VIEW AS
SELECT H.订单号, H.下单时间, H.加工厂商, H.供应商代码, H.业务员, H.币别, H.交货地点, H.附注, H.制单, H.审核,
       I.ID, I.物料编号, I.品名规格, I.单位, I.数量, I.单价, (I.数量 * I.单价) AS 金额, I.交货时间, I.BOM,
       I.已交数, (I.数量 - COALESCE(I.已交数, 0)) AS 未交数, I.备注
FROM WWDDB H
JOIN WWDDB_ITEM I ON I.订单号 = H.订单号;

CREATE VIEW WWLLB_VIEW AS
SELECT H.领料单号, H.领料时间, H.出料仓, H.厂商, H.发料人, H.领料人, H.外发订单号, H.附注, H.制单, H.审核,
       I.ID, I.物料编号, I.品名规格, I.单位, I.数量, I.成本价, I.金额, I.备注
FROM WWLLB H
JOIN WWLLB_ITEM I ON I.领料单号 = H.领料单号;

CREATE VIEW WWTLB_VIEW AS
SELECT H.退料单号, H.退料时间, H.进料仓, H.厂商, H.收料人, H.退料人, H.外发订单号, H.附注, H.制单, H.审核,
       I.ID, I.物料编号, I.品名规格, I.单位, I.数量, I.成本价, I.备注
FROM WWTLB H
JOIN WWTLB_ITEM I ON I.退料单号 = H.退料单号;

CREATE VIEW WWRKB_VIEW AS
SELECT H.入库单号, H.入库时间, H.厂商, H.供应商代码, H.外发订单号, H.进货仓, H.收货人, H.附注, H.制单, H.审核,
       I.ID, I.物料编号, I.品名规格, I.单位, I.数量, I.加工单价, I.金额, I.备注
FROM WWRKB H
JOIN WWRKB_ITEM I ON I.入库单号 = H.入库单号;

CREATE VIEW WWJNB_VIEW AS
SELECT H.检验单号, H.检验时间, H.厂商, H.外发订单号, H.检验员, H.附注, H.制单, H.审核,
       I.ID, I.物料编号, I.品名规格, I.单位, I.总数量, I.抽检数量, I.品质问题, I.退回数量, I.备注
FROM WWJNB H
JOIN WWJNB_ITEM I ON I.检验单号 = H.检验单号;
