-- Schema of an account set (SQL Server, reached through ODBC). Kept table for table and column for
-- column in step with db/sqlite/schema.sql and db/postgresql/schema.sql (a test holds the three to
-- the same tables, columns, keys, views and indexes). Text that is part of a key or an index is
-- NVARCHAR(100), other text NVARCHAR(MAX); header date-times are DATETIME2(0); amounts and
-- quantities DECIMAL(19,6); BOM usages FLOAT. A column that must be unique when filled (客户代码 and
-- the like) is a filtered unique index, since a UNIQUE constraint of SQL Server admits one NULL only.
-- Every statement runs as a batch of its own (no GO needed).

-- ---------------------------------------------------------------------------------------------
-- System tables
-- ---------------------------------------------------------------------------------------------

CREATE TABLE CONFIG (IDTYPE NVARCHAR(100) NOT NULL PRIMARY KEY, IDVALUE NVARCHAR(MAX));

CREATE TABLE LOG (编号 INT NOT NULL PRIMARY KEY, 时间 NVARCHAR(100), 操作员 NVARCHAR(MAX), 类型 NVARCHAR(MAX), 动作 NVARCHAR(MAX), 描述 NVARCHAR(MAX));
CREATE INDEX LOG_时间 ON LOG(时间);

-- Operators and their groups; a group is a row of its own whose 用户组 is empty.
-- 密码 holds a salted hash (pbkdf2-sha256$...); 属性 '1' hides the row from the login list;
-- 签名 is the signature picture (JPEG) of the operator, printed on bills.
CREATE TABLE STDLB (
  用户名 NVARCHAR(100) NOT NULL PRIMARY KEY,
  密码 NVARCHAR(MAX),
  用户组 NVARCHAR(100),
  权限 NVARCHAR(MAX),
  属性 NVARCHAR(MAX),
  签名 VARBINARY(MAX),
  备注 NVARCHAR(MAX)
);
CREATE INDEX STDLB_用户组 ON STDLB(用户组);

CREATE TABLE PRINTS (
  name NVARCHAR(100) NOT NULL,
  owner NVARCHAR(100) NOT NULL,
  Data VARBINARY(MAX),
  number INT,
  PRIMARY KEY (name, owner)
);
CREATE INDEX PRINTS_owner ON PRINTS(owner);

CREATE TABLE DJBHRULE (单据名称 NVARCHAR(100) NOT NULL PRIMARY KEY, 单号前辍 NVARCHAR(MAX), 年份位数 NVARCHAR(MAX), 月份位数 NVARCHAR(MAX), 日期位数 NVARCHAR(MAX), 号码位数 NVARCHAR(MAX), 保存时生成 NVARCHAR(MAX));

-- Closed accounting periods.
CREATE TABLE JCRECORD (
  年份 INT NOT NULL,
  月份 INT NOT NULL,
  结帐时间 DATETIME2(0),
  操作员 NVARCHAR(MAX),
  PRIMARY KEY (年份, 月份)
);

CREATE TABLE BILL_ATTACH_B (
  BILLNAME NVARCHAR(100) NOT NULL,
  BILLNO NVARCHAR(100) NOT NULL,
  ATTACHNAME NVARCHAR(100) NOT NULL,
  PATH NVARCHAR(MAX),
  DATA VARBINARY(MAX),
  PRIMARY KEY (BILLNAME, BILLNO, ATTACHNAME)
);

CREATE TABLE BILL_FACE_B (
  BILLNAME NVARCHAR(100) NOT NULL,
  USERNAME NVARCHAR(100) NOT NULL,
  GRID1 NVARCHAR(MAX),
  TAG NVARCHAR(MAX),
  PRIMARY KEY (BILLNAME, USERNAME)
);

-- ---------------------------------------------------------------------------------------------
-- Master data
-- ---------------------------------------------------------------------------------------------

CREATE TABLE STBZB (
  币种名称 NVARCHAR(100) NOT NULL PRIMARY KEY,
  货币符号 NVARCHAR(100),
  汇率 DECIMAL(19,6) DEFAULT 1,
  备注 NVARCHAR(MAX),
  本币 INT DEFAULT 0
);
CREATE UNIQUE INDEX STBZB_货币符号 ON STBZB(货币符号) WHERE 货币符号 IS NOT NULL;

-- Departments and workshops.
CREATE TABLE BMB (
  部门名称 NVARCHAR(100) NOT NULL PRIMARY KEY,
  负责人 NVARCHAR(MAX),
  电话 NVARCHAR(MAX),
  备注 NVARCHAR(MAX)
);

CREATE TABLE STYHB (
  帐户名 NVARCHAR(100) NOT NULL PRIMARY KEY,
  帐户类型 NVARCHAR(100),
  部门 NVARCHAR(MAX),
  银行帐号 NVARCHAR(MAX),
  开户银行 NVARCHAR(MAX),
  存款类别 NVARCHAR(MAX),
  备注 NVARCHAR(MAX)
);
CREATE INDEX STYHB_帐户类型 ON STYHB(帐户类型);

-- Running balance of each settlement account per currency.
CREATE TABLE ZHJEB (
  帐户名 NVARCHAR(100) NOT NULL,
  币别 NVARCHAR(100) NOT NULL,
  金额 DECIMAL(19,6) DEFAULT 0,
  PRIMARY KEY (帐户名, 币别)
);

-- Opening balance of each settlement account per currency and starting period.
CREATE TABLE JCZHB (
  帐户名 NVARCHAR(100) NOT NULL,
  币别 NVARCHAR(100) NOT NULL,
  期初金额 DECIMAL(19,6) DEFAULT 0,
  年份 INT NOT NULL,
  月份 INT NOT NULL,
  PRIMARY KEY (帐户名, 币别, 年份, 月份)
);

CREATE TABLE XSKHB (
  客户名 NVARCHAR(100) NOT NULL PRIMARY KEY,
  客户代码 NVARCHAR(100),
  区域 NVARCHAR(100),
  联系人 NVARCHAR(MAX),
  电话 NVARCHAR(MAX),
  传真 NVARCHAR(MAX),
  地址 NVARCHAR(MAX),
  邮编 NVARCHAR(MAX),
  币种 NVARCHAR(MAX),
  月结日期 INT,
  预收款 DECIMAL(19,6) DEFAULT 0,
  业务员 NVARCHAR(MAX),
  开户银行 NVARCHAR(MAX),
  银行帐号 NVARCHAR(MAX),
  税号 NVARCHAR(MAX),
  备注 NVARCHAR(MAX)
);
CREATE UNIQUE INDEX XSKHB_客户代码 ON XSKHB(客户代码) WHERE 客户代码 IS NOT NULL;
CREATE INDEX XSKHB_区域 ON XSKHB(区域, 客户名);

CREATE TABLE CGGYSB (
  供应商名 NVARCHAR(100) NOT NULL PRIMARY KEY,
  供应商代码 NVARCHAR(100),
  区域 NVARCHAR(100),
  联系人 NVARCHAR(MAX),
  电话 NVARCHAR(MAX),
  传真 NVARCHAR(MAX),
  地址 NVARCHAR(MAX),
  邮编 NVARCHAR(MAX),
  币种 NVARCHAR(MAX),
  月结日期 INT,
  预付款 DECIMAL(19,6) DEFAULT 0,
  开户银行 NVARCHAR(MAX),
  银行帐号 NVARCHAR(MAX),
  税号 NVARCHAR(MAX),
  备注 NVARCHAR(MAX)
);
CREATE UNIQUE INDEX CGGYSB_供应商代码 ON CGGYSB(供应商代码) WHERE 供应商代码 IS NOT NULL;
CREATE INDEX CGGYSB_区域 ON CGGYSB(区域, 供应商名);

-- Materials; 类型 is one of 成品, 半成品, 原材料, 虚拟件 (phantom part).
CREATE TABLE SPMCB (
  物料编号 NVARCHAR(100) NOT NULL PRIMARY KEY,
  品名规格 NVARCHAR(MAX),
  类型 NVARCHAR(100),
  类别 NVARCHAR(MAX),
  计量单位 NVARCHAR(MAX),
  成本价 DECIMAL(19,6),
  参考进价 DECIMAL(19,6),
  参考售价 DECIMAL(19,6),
  主供应商 NVARCHAR(100),
  主客户 NVARCHAR(MAX),
  完成周期 INT DEFAULT 0,
  安全库存 DECIMAL(19,6),
  默认仓库 NVARCHAR(MAX),
  备注 NVARCHAR(MAX)
);
CREATE INDEX SPMCB_类型 ON SPMCB(类型);
CREATE INDEX SPMCB_主供应商 ON SPMCB(主供应商);

CREATE TABLE CKMCB (
  仓库名称 NVARCHAR(100) NOT NULL PRIMARY KEY,
  仓管 NVARCHAR(MAX),
  地址 NVARCHAR(MAX),
  电话 NVARCHAR(MAX),
  备注 NVARCHAR(MAX)
);

-- Partner item numbers and names of a material.
CREATE TABLE SPKHBHB (
  厂商 NVARCHAR(100) NOT NULL,
  物料编号 NVARCHAR(100) NOT NULL,
  厂商货号 NVARCHAR(MAX),
  厂商货名 NVARCHAR(MAX),
  PRIMARY KEY (厂商, 物料编号)
);

CREATE TABLE KCB (仓库名称 NVARCHAR(100) NOT NULL, 物料编号 NVARCHAR(100) NOT NULL, 库存数量 DECIMAL(19,6) DEFAULT 0, 成本单价 DECIMAL(19,6), PRIMARY KEY (仓库名称, 物料编号));
CREATE INDEX KCB_物料编号 ON KCB(物料编号);

-- Bills of materials: one BOMDB row per BOM, its component rows in BOMDB_ITEM.
CREATE TABLE BOMDB (
  ID INT IDENTITY(1,1) PRIMARY KEY,
  编号 NVARCHAR(100) NOT NULL UNIQUE,
  产品编号 NVARCHAR(100) NOT NULL,
  BOM用途 NVARCHAR(MAX),
  版本号 NVARCHAR(MAX),
  默认使用 INT DEFAULT 0,
  附注 NVARCHAR(MAX),
  建档时间 DATETIME2(0),
  制单 NVARCHAR(MAX),
  修改时间 DATETIME2(0),
  修改人 NVARCHAR(MAX),
  修改版次 INT DEFAULT 0,
  审核 NVARCHAR(MAX),
  审核人 NVARCHAR(MAX),
  打印次数 INT DEFAULT 0
);
CREATE INDEX BOMDB_产品编号 ON BOMDB(产品编号);

CREATE TABLE BOMDB_ITEM (
  ID INT IDENTITY(1,1) PRIMARY KEY,
  编号 NVARCHAR(100) NOT NULL,
  子件编号 NVARCHAR(100) NOT NULL,
  用量 FLOAT,
  基数 FLOAT,
  损耗率 FLOAT,
  备注 NVARCHAR(MAX)
);
CREATE INDEX BOMDB_ITEM_编号 ON BOMDB_ITEM(编号);
CREATE INDEX BOMDB_ITEM_子件编号 ON BOMDB_ITEM(子件编号);

-- ---------------------------------------------------------------------------------------------
-- Sales and purchasing bills (entered by the sales and purchasing modules, settled here)
-- ---------------------------------------------------------------------------------------------

CREATE TABLE XSPTB (
  出货单号 NVARCHAR(100) NOT NULL PRIMARY KEY,
  出货时间 DATETIME2(0),
  客户 NVARCHAR(100),
  客户代码 NVARCHAR(MAX),
  业务员 NVARCHAR(MAX),
  出货仓 NVARCHAR(MAX),
  币别 NVARCHAR(MAX),
  汇率 DECIMAL(19,6) DEFAULT 1,
  原币金额 DECIMAL(19,6) DEFAULT 0,
  本币金额 DECIMAL(19,6) DEFAULT 0,
  已收款 DECIMAL(19,6) DEFAULT 0,
  立帐方式 NVARCHAR(MAX),
  附注 NVARCHAR(MAX),
  建档时间 DATETIME2(0),
  制单 NVARCHAR(MAX),
  修改时间 DATETIME2(0),
  修改人 NVARCHAR(MAX),
  修改版次 INT DEFAULT 0,
  审核 NVARCHAR(MAX),
  审核人 NVARCHAR(MAX),
  打印次数 INT DEFAULT 0
);
CREATE INDEX XSPTB_客户 ON XSPTB(客户, 出货时间);
CREATE INDEX XSPTB_出货时间 ON XSPTB(出货时间);

CREATE TABLE XSPTB_ITEM (
  ID INT IDENTITY(1,1) PRIMARY KEY,
  出货单号 NVARCHAR(100) NOT NULL,
  订单号 NVARCHAR(MAX),
  验收单号 NVARCHAR(MAX),
  产品编号 NVARCHAR(100),
  品名规格 NVARCHAR(MAX),
  单位 NVARCHAR(MAX),
  数量 DECIMAL(19,6),
  单价 DECIMAL(19,6),
  金额 DECIMAL(19,6),
  备注 NVARCHAR(MAX)
);
CREATE INDEX XSPTB_ITEM_出货单号 ON XSPTB_ITEM(出货单号);
CREATE INDEX XSPTB_ITEM_产品编号 ON XSPTB_ITEM(产品编号);

CREATE TABLE XSTHB (
  退货单号 NVARCHAR(100) NOT NULL PRIMARY KEY,
  退货时间 DATETIME2(0),
  客户 NVARCHAR(100),
  客户代码 NVARCHAR(MAX),
  业务员 NVARCHAR(MAX),
  进货仓 NVARCHAR(MAX),
  币别 NVARCHAR(MAX),
  汇率 DECIMAL(19,6) DEFAULT 1,
  原币金额 DECIMAL(19,6) DEFAULT 0,
  本币金额 DECIMAL(19,6) DEFAULT 0,
  已退款 DECIMAL(19,6) DEFAULT 0,
  立帐方式 NVARCHAR(MAX),
  附注 NVARCHAR(MAX),
  建档时间 DATETIME2(0),
  制单 NVARCHAR(MAX),
  修改时间 DATETIME2(0),
  修改人 NVARCHAR(MAX),
  修改版次 INT DEFAULT 0,
  审核 NVARCHAR(MAX),
  审核人 NVARCHAR(MAX),
  打印次数 INT DEFAULT 0
);
CREATE INDEX XSTHB_客户 ON XSTHB(客户, 退货时间);
CREATE INDEX XSTHB_退货时间 ON XSTHB(退货时间);

CREATE TABLE XSTHB_ITEM (
  ID INT IDENTITY(1,1) PRIMARY KEY,
  退货单号 NVARCHAR(100) NOT NULL,
  出货单号 NVARCHAR(MAX),
  产品编号 NVARCHAR(100),
  品名规格 NVARCHAR(MAX),
  单位 NVARCHAR(MAX),
  数量 DECIMAL(19,6),
  单价 DECIMAL(19,6),
  金额 DECIMAL(19,6),
  备注 NVARCHAR(MAX)
);
CREATE INDEX XSTHB_ITEM_退货单号 ON XSTHB_ITEM(退货单号);
CREATE INDEX XSTHB_ITEM_产品编号 ON XSTHB_ITEM(产品编号);

CREATE TABLE CGKDB (
  入库单号 NVARCHAR(100) NOT NULL PRIMARY KEY,
  入库时间 DATETIME2(0),
  供应商 NVARCHAR(100),
  供应商代码 NVARCHAR(MAX),
  采购员 NVARCHAR(MAX),
  进货仓 NVARCHAR(MAX),
  币别 NVARCHAR(MAX),
  汇率 DECIMAL(19,6) DEFAULT 1,
  原币金额 DECIMAL(19,6) DEFAULT 0,
  本币金额 DECIMAL(19,6) DEFAULT 0,
  已付款 DECIMAL(19,6) DEFAULT 0,
  立帐方式 NVARCHAR(MAX),
  附注 NVARCHAR(MAX),
  建档时间 DATETIME2(0),
  制单 NVARCHAR(MAX),
  修改时间 DATETIME2(0),
  修改人 NVARCHAR(MAX),
  修改版次 INT DEFAULT 0,
  审核 NVARCHAR(MAX),
  审核人 NVARCHAR(MAX),
  打印次数 INT DEFAULT 0
);
CREATE INDEX CGKDB_供应商 ON CGKDB(供应商, 入库时间);
CREATE INDEX CGKDB_入库时间 ON CGKDB(入库时间);

CREATE TABLE CGKDB_ITEM (
  ID INT IDENTITY(1,1) PRIMARY KEY,
  入库单号 NVARCHAR(100) NOT NULL,
  订单号 NVARCHAR(MAX),
  物料编号 NVARCHAR(100),
  品名规格 NVARCHAR(MAX),
  单位 NVARCHAR(MAX),
  数量 DECIMAL(19,6),
  单价 DECIMAL(19,6),
  金额 DECIMAL(19,6),
  备注 NVARCHAR(MAX)
);
CREATE INDEX CGKDB_ITEM_入库单号 ON CGKDB_ITEM(入库单号);
CREATE INDEX CGKDB_ITEM_物料编号 ON CGKDB_ITEM(物料编号);

CREATE TABLE CGTHB (
  退货单号 NVARCHAR(100) NOT NULL PRIMARY KEY,
  退货时间 DATETIME2(0),
  供应商 NVARCHAR(100),
  供应商代码 NVARCHAR(MAX),
  采购员 NVARCHAR(MAX),
  出货仓 NVARCHAR(MAX),
  币别 NVARCHAR(MAX),
  汇率 DECIMAL(19,6) DEFAULT 1,
  原币金额 DECIMAL(19,6) DEFAULT 0,
  本币金额 DECIMAL(19,6) DEFAULT 0,
  已退款 DECIMAL(19,6) DEFAULT 0,
  立帐方式 NVARCHAR(MAX),
  附注 NVARCHAR(MAX),
  建档时间 DATETIME2(0),
  制单 NVARCHAR(MAX),
  修改时间 DATETIME2(0),
  修改人 NVARCHAR(MAX),
  修改版次 INT DEFAULT 0,
  审核 NVARCHAR(MAX),
  审核人 NVARCHAR(MAX),
  打印次数 INT DEFAULT 0
);
CREATE INDEX CGTHB_供应商 ON CGTHB(供应商, 退货时间);
CREATE INDEX CGTHB_退货时间 ON CGTHB(退货时间);

CREATE TABLE CGTHB_ITEM (
  ID INT IDENTITY(1,1) PRIMARY KEY,
  退货单号 NVARCHAR(100) NOT NULL,
  入库单号 NVARCHAR(MAX),
  物料编号 NVARCHAR(100),
  品名规格 NVARCHAR(MAX),
  单位 NVARCHAR(MAX),
  数量 DECIMAL(19,6),
  单价 DECIMAL(19,6),
  金额 DECIMAL(19,6),
  备注 NVARCHAR(MAX)
);
CREATE INDEX CGTHB_ITEM_退货单号 ON CGTHB_ITEM(退货单号);
CREATE INDEX CGTHB_ITEM_物料编号 ON CGTHB_ITEM(物料编号);

-- Monthly statements; 对帐单号 is the partner name, a blank, then year-month (for example "X 2005-3").
CREATE TABLE XSYJB (
  ID INT IDENTITY(1,1) PRIMARY KEY,
  对帐单号 NVARCHAR(100) NOT NULL,
  客户 NVARCHAR(100),
  年份 INT,
  月份 INT,
  起始日期 DATETIME2(0),
  截止日期 DATETIME2(0),
  币种 NVARCHAR(MAX),
  总金额 DECIMAL(19,6) DEFAULT 0,
  已收款 DECIMAL(19,6) DEFAULT 0,
  对帐日期 DATETIME2(0),
  附注 NVARCHAR(MAX)
);
CREATE INDEX XSYJB_对帐单号 ON XSYJB(对帐单号);
CREATE INDEX XSYJB_客户 ON XSYJB(客户);

CREATE TABLE CGYJB (
  ID INT IDENTITY(1,1) PRIMARY KEY,
  对帐单号 NVARCHAR(100) NOT NULL,
  供应商 NVARCHAR(100),
  年份 INT,
  月份 INT,
  起始日期 DATETIME2(0),
  截止日期 DATETIME2(0),
  币种 NVARCHAR(MAX),
  总金额 DECIMAL(19,6) DEFAULT 0,
  已付款 DECIMAL(19,6) DEFAULT 0,
  对帐日期 DATETIME2(0),
  附注 NVARCHAR(MAX)
);
CREATE INDEX CGYJB_对帐单号 ON CGYJB(对帐单号);
CREATE INDEX CGYJB_供应商 ON CGYJB(供应商);

-- ---------------------------------------------------------------------------------------------
-- Receivables and payables
-- ---------------------------------------------------------------------------------------------

CREATE TABLE XSSKB (
  收款单号 NVARCHAR(100) NOT NULL PRIMARY KEY,
  收款时间 DATETIME2(0),
  客户 NVARCHAR(100),
  现金 DECIMAL(19,6),
  现金帐户 NVARCHAR(MAX),
  银行存款 DECIMAL(19,6),
  银行存款帐户 NVARCHAR(MAX),
  票据 DECIMAL(19,6),
  预收 DECIMAL(19,6),
  折让 DECIMAL(19,6),
  币种 NVARCHAR(MAX),
  汇率 DECIMAL(19,6),
  超收处理 NVARCHAR(MAX),
  超收金额 DECIMAL(19,6),
  原币冲帐 INT DEFAULT 0,
  附注 NVARCHAR(MAX),
  建档时间 DATETIME2(0),
  制单 NVARCHAR(MAX),
  修改时间 DATETIME2(0),
  修改人 NVARCHAR(MAX),
  修改版次 INT DEFAULT 0,
  审核 NVARCHAR(MAX),
  审核人 NVARCHAR(MAX),
  打印次数 INT DEFAULT 0
);
CREATE INDEX XSSKB_客户 ON XSSKB(客户);
CREATE INDEX XSSKB_收款时间 ON XSSKB(收款时间);

CREATE TABLE XSSKB_ITEM (
  ID INT IDENTITY(1,1) PRIMARY KEY,
  收款单号 NVARCHAR(100) NOT NULL,
  立帐单据 NVARCHAR(100),
  立帐日期 NVARCHAR(MAX),
  本次冲销 DECIMAL(19,6),
  标 NVARCHAR(MAX)
);
CREATE INDEX XSSKB_ITEM_收款单号 ON XSSKB_ITEM(收款单号);
CREATE INDEX XSSKB_ITEM_立帐单据 ON XSSKB_ITEM(立帐单据);

CREATE TABLE CGFKB (
  付款单号 NVARCHAR(100) NOT NULL PRIMARY KEY,
  付款时间 DATETIME2(0),
  供应商 NVARCHAR(100),
  现金 DECIMAL(19,6),
  现金帐户 NVARCHAR(MAX),
  银行存款 DECIMAL(19,6),
  银行存款帐户 NVARCHAR(MAX),
  票据 DECIMAL(19,6),
  预付 DECIMAL(19,6),
  折让 DECIMAL(19,6),
  币种 NVARCHAR(MAX),
  汇率 DECIMAL(19,6),
  超付处理 NVARCHAR(MAX),
  超付金额 DECIMAL(19,6),
  原币冲帐 INT DEFAULT 0,
  附注 NVARCHAR(MAX),
  建档时间 DATETIME2(0),
  制单 NVARCHAR(MAX),
  修改时间 DATETIME2(0),
  修改人 NVARCHAR(MAX),
  修改版次 INT DEFAULT 0,
  审核 NVARCHAR(MAX),
  审核人 NVARCHAR(MAX),
  打印次数 INT DEFAULT 0
);
CREATE INDEX CGFKB_供应商 ON CGFKB(供应商);
CREATE INDEX CGFKB_付款时间 ON CGFKB(付款时间);

CREATE TABLE CGFKB_ITEM (
  ID INT IDENTITY(1,1) PRIMARY KEY,
  付款单号 NVARCHAR(100) NOT NULL,
  立帐单据 NVARCHAR(100),
  立帐日期 NVARCHAR(MAX),
  本次冲销 DECIMAL(19,6),
  标 NVARCHAR(MAX)
);
CREATE INDEX CGFKB_ITEM_付款单号 ON CGFKB_ITEM(付款单号);
CREATE INDEX CGFKB_ITEM_立帐单据 ON CGFKB_ITEM(立帐单据);

-- Notes receivable and their state history.
CREATE TABLE YSPJB (
  票据号码 NVARCHAR(100) NOT NULL PRIMARY KEY,
  收票时间 DATETIME2(0),
  币别 NVARCHAR(MAX),
  汇率 DECIMAL(19,6),
  票别 NVARCHAR(MAX),
  票据初况 NVARCHAR(MAX),
  客户代码 NVARCHAR(100),
  客户名称 NVARCHAR(MAX),
  票面金额 DECIMAL(19,6),
  本币金额 DECIMAL(19,6),
  对方帐号 NVARCHAR(MAX),
  对方银行 NVARCHAR(MAX),
  到期日期 DATETIME2(0),
  收款帐户 NVARCHAR(MAX),
  收款单号 NVARCHAR(MAX),
  票况 NVARCHAR(MAX),
  附注 NVARCHAR(MAX),
  建档时间 DATETIME2(0),
  制单 NVARCHAR(MAX),
  修改时间 DATETIME2(0),
  修改人 NVARCHAR(MAX),
  修改版次 INT DEFAULT 0,
  审核 NVARCHAR(MAX),
  审核人 NVARCHAR(MAX),
  打印次数 INT DEFAULT 0
);
CREATE INDEX YSPJB_客户代码 ON YSPJB(客户代码);
CREATE INDEX YSPJB_到期日期 ON YSPJB(到期日期);
CREATE INDEX YSPJB_收票时间 ON YSPJB(收票时间);

CREATE TABLE YSPJB_ITEM (
  ID INT IDENTITY(1,1) PRIMARY KEY,
  票据号码 NVARCHAR(100) NOT NULL,
  票况 NVARCHAR(MAX),
  变动日期 NVARCHAR(MAX),
  变动人 NVARCHAR(MAX),
  备注 NVARCHAR(MAX)
);
CREATE INDEX YSPJB_ITEM_票据号码 ON YSPJB_ITEM(票据号码);

-- ---------------------------------------------------------------------------------------------
-- Outsourced processing
-- ---------------------------------------------------------------------------------------------

CREATE TABLE WWDDB (
  订单号 NVARCHAR(100) NOT NULL PRIMARY KEY,
  下单时间 DATETIME2(0),
  加工厂商 NVARCHAR(100),
  供应商代码 NVARCHAR(MAX),
  供应商联系人 NVARCHAR(MAX),
  供应商电话 NVARCHAR(MAX),
  供应商地址 NVARCHAR(MAX),
  供应商传真 NVARCHAR(MAX),
  业务员 NVARCHAR(MAX),
  币别 NVARCHAR(MAX),
  交货地点 NVARCHAR(MAX),
  附注 NVARCHAR(MAX),
  建档时间 DATETIME2(0),
  制单 NVARCHAR(MAX),
  修改时间 DATETIME2(0),
  修改人 NVARCHAR(MAX),
  修改版次 INT DEFAULT 0,
  审核 NVARCHAR(MAX),
  审核人 NVARCHAR(MAX),
  打印次数 INT DEFAULT 0
);
CREATE INDEX WWDDB_加工厂商 ON WWDDB(加工厂商);
CREATE INDEX WWDDB_下单时间 ON WWDDB(下单时间);

-- Goods the processing firm delivers back; 已交数 is what has been received so far.
CREATE TABLE WWDDB_ITEM (
  ID INT IDENTITY(1,1) PRIMARY KEY,
  订单号 NVARCHAR(100) NOT NULL,
  物料编号 NVARCHAR(100),
  品名规格 NVARCHAR(MAX),
  单位 NVARCHAR(MAX),
  数量 DECIMAL(19,6),
  单价 DECIMAL(19,6),
  交货时间 NVARCHAR(100),
  备注 NVARCHAR(MAX),
  BOM NVARCHAR(MAX),
  已交数 DECIMAL(19,6) DEFAULT 0
);
CREATE INDEX WWDDB_ITEM_订单号 ON WWDDB_ITEM(订单号, 物料编号);
CREATE INDEX WWDDB_ITEM_物料编号 ON WWDDB_ITEM(物料编号);
CREATE INDEX WWDDB_ITEM_交货时间 ON WWDDB_ITEM(交货时间);

-- Materials sent out for an order; 已发数 is the net quantity issued so far.
CREATE TABLE WWDDB_YLB (
  ID INT IDENTITY(1,1) PRIMARY KEY,
  订单号 NVARCHAR(100) NOT NULL,
  物料编号 NVARCHAR(100),
  品名规格 NVARCHAR(MAX),
  单位 NVARCHAR(MAX),
  数量 DECIMAL(19,6),
  已发数 DECIMAL(19,6) DEFAULT 0,
  备注 NVARCHAR(MAX)
);
CREATE INDEX WWDDB_YLB_订单号 ON WWDDB_YLB(订单号, 物料编号);
CREATE INDEX WWDDB_YLB_物料编号 ON WWDDB_YLB(物料编号);

CREATE TABLE WWLLB (
  领料单号 NVARCHAR(100) NOT NULL PRIMARY KEY,
  领料时间 DATETIME2(0),
  出料仓 NVARCHAR(MAX),
  厂商 NVARCHAR(100),
  发料人 NVARCHAR(MAX),
  领料人 NVARCHAR(MAX),
  外发订单号 NVARCHAR(100),
  附注 NVARCHAR(MAX),
  建档时间 DATETIME2(0),
  制单 NVARCHAR(MAX),
  修改时间 DATETIME2(0),
  修改人 NVARCHAR(MAX),
  修改版次 INT DEFAULT 0,
  审核 NVARCHAR(MAX),
  审核人 NVARCHAR(MAX),
  打印次数 INT DEFAULT 0
);
CREATE INDEX WWLLB_外发订单号 ON WWLLB(外发订单号);
CREATE INDEX WWLLB_厂商 ON WWLLB(厂商);
CREATE INDEX WWLLB_领料时间 ON WWLLB(领料时间);

CREATE TABLE WWLLB_ITEM (
  ID INT IDENTITY(1,1) PRIMARY KEY,
  领料单号 NVARCHAR(100) NOT NULL,
  物料编号 NVARCHAR(100),
  品名规格 NVARCHAR(MAX),
  单位 NVARCHAR(MAX),
  数量 DECIMAL(19,6),
  成本价 DECIMAL(19,6),
  金额 DECIMAL(19,6),
  备注 NVARCHAR(MAX)
);
CREATE INDEX WWLLB_ITEM_领料单号 ON WWLLB_ITEM(领料单号);
CREATE INDEX WWLLB_ITEM_物料编号 ON WWLLB_ITEM(物料编号);

CREATE TABLE WWTLB (
  退料单号 NVARCHAR(100) NOT NULL PRIMARY KEY,
  退料时间 DATETIME2(0),
  进料仓 NVARCHAR(MAX),
  厂商 NVARCHAR(100),
  收料人 NVARCHAR(MAX),
  退料人 NVARCHAR(MAX),
  外发订单号 NVARCHAR(100),
  附注 NVARCHAR(MAX),
  建档时间 DATETIME2(0),
  制单 NVARCHAR(MAX),
  修改时间 DATETIME2(0),
  修改人 NVARCHAR(MAX),
  修改版次 INT DEFAULT 0,
  审核 NVARCHAR(MAX),
  审核人 NVARCHAR(MAX),
  打印次数 INT DEFAULT 0
);
CREATE INDEX WWTLB_外发订单号 ON WWTLB(外发订单号);
CREATE INDEX WWTLB_厂商 ON WWTLB(厂商);
CREATE INDEX WWTLB_退料时间 ON WWTLB(退料时间);

CREATE TABLE WWTLB_ITEM (
  ID INT IDENTITY(1,1) PRIMARY KEY,
  退料单号 NVARCHAR(100) NOT NULL,
  物料编号 NVARCHAR(100),
  品名规格 NVARCHAR(MAX),
  单位 NVARCHAR(MAX),
  数量 DECIMAL(19,6),
  成本价 DECIMAL(19,6),
  备注 NVARCHAR(MAX)
);
CREATE INDEX WWTLB_ITEM_退料单号 ON WWTLB_ITEM(退料单号);
CREATE INDEX WWTLB_ITEM_物料编号 ON WWTLB_ITEM(物料编号);

CREATE TABLE WWRKB (
  入库单号 NVARCHAR(100) NOT NULL PRIMARY KEY,
  入库时间 DATETIME2(0),
  厂商 NVARCHAR(100),
  供应商代码 NVARCHAR(MAX),
  供应商联系人 NVARCHAR(MAX),
  供应商电话 NVARCHAR(MAX),
  供应商地址 NVARCHAR(MAX),
  供应商传真 NVARCHAR(MAX),
  外发订单号 NVARCHAR(100),
  进货仓 NVARCHAR(MAX),
  收货人 NVARCHAR(MAX),
  附注 NVARCHAR(MAX),
  建档时间 DATETIME2(0),
  制单 NVARCHAR(MAX),
  修改时间 DATETIME2(0),
  修改人 NVARCHAR(MAX),
  修改版次 INT DEFAULT 0,
  审核 NVARCHAR(MAX),
  审核人 NVARCHAR(MAX),
  打印次数 INT DEFAULT 0
);
CREATE INDEX WWRKB_外发订单号 ON WWRKB(外发订单号);
CREATE INDEX WWRKB_厂商 ON WWRKB(厂商);
CREATE INDEX WWRKB_入库时间 ON WWRKB(入库时间);

CREATE TABLE WWRKB_ITEM (
  ID INT IDENTITY(1,1) PRIMARY KEY,
  入库单号 NVARCHAR(100) NOT NULL,
  物料编号 NVARCHAR(100),
  品名规格 NVARCHAR(MAX),
  单位 NVARCHAR(MAX),
  数量 DECIMAL(19,6),
  加工单价 DECIMAL(19,6),
  金额 DECIMAL(19,6),
  备注 NVARCHAR(MAX)
);
CREATE INDEX WWRKB_ITEM_入库单号 ON WWRKB_ITEM(入库单号);
CREATE INDEX WWRKB_ITEM_物料编号 ON WWRKB_ITEM(物料编号);

-- Inspection of outsourced goods (entered elsewhere; read by the order tracking form).
CREATE TABLE WWJNB (
  检验单号 NVARCHAR(100) NOT NULL PRIMARY KEY,
  检验时间 DATETIME2(0),
  厂商 NVARCHAR(MAX),
  外发订单号 NVARCHAR(100),
  检验员 NVARCHAR(MAX),
  附注 NVARCHAR(MAX),
  建档时间 DATETIME2(0),
  制单 NVARCHAR(MAX),
  修改时间 DATETIME2(0),
  修改人 NVARCHAR(MAX),
  修改版次 INT DEFAULT 0,
  审核 NVARCHAR(MAX),
  审核人 NVARCHAR(MAX),
  打印次数 INT DEFAULT 0
);
CREATE INDEX WWJNB_外发订单号 ON WWJNB(外发订单号);
CREATE INDEX WWJNB_检验时间 ON WWJNB(检验时间);

CREATE TABLE WWJNB_ITEM (
  ID INT IDENTITY(1,1) PRIMARY KEY,
  检验单号 NVARCHAR(100) NOT NULL,
  物料编号 NVARCHAR(MAX),
  品名规格 NVARCHAR(MAX),
  单位 NVARCHAR(MAX),
  总数量 DECIMAL(19,6),
  抽检数量 DECIMAL(19,6),
  品质问题 NVARCHAR(MAX),
  退回数量 DECIMAL(19,6),
  备注 NVARCHAR(MAX)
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
