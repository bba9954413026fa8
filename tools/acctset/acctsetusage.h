/*
 * Holds the help text of acctset as two raw string literals, one in English and one in Chinese, so
 * the source's line breaks and spaces are printed exactly as written. Each text opens straight
 * after `R"(` with the usage lines of the subcommands create, schema, backup, restore, copy and
 * passwd plus --help and --version. A paragraph for each subcommand follows, then the options, and
 * the text ends with a newline before `)"`. Being `inline constexpr`, each array is one definition
 * shared by every file that includes this header.
 */
#pragma once

// The help of acctset (--help), in English and in Chinese; %1 stands for the name it was started
// under. The manual pages are made from it. Every subcommand has its lines here.
inline constexpr char kAcctsetUsage[] = R"(Usage: %1 create [--home FOLDER] --name NAME [--admin USER | --demo [--scale N]]
            [--schema FILE] [--provider sqlite|postgresql --server HOST --port PORT
            --database DATABASE --user USER [--save-password]]
       %1 schema --provider sqlite|postgresql|sqlserver
       %1 backup --home FOLDER --name NAME [--to FILE-OR-FOLDER] [--pg-bin FOLDER]
       %1 restore --home FOLDER --from BACKUP --name NEW-NAME [--server HOST
            --port PORT --database NEW-DATABASE --user USER [--save-password]]
            [--pg-bin FOLDER]
       %1 copy --home FOLDER --from NAME-OR-DATA-LINK --to postgresql
            --server HOST [--port PORT] --database DATABASE --user USER
            [--name NEW-NAME] [--save-password]
       %1 passwd --home FOLDER --name NAME --user OPERATOR
       %1 --help | --version
The account-set tool of Paxmor.

create  makes an account set: its database (the SQLite file data/NAME.db, or a
        database on a PostgreSQL server) and its entry in database.ini of the
        home folder. With --demo it is the demo company; otherwise an empty
        company whose first administrator (--admin, default admin) gets the
        password from the environment variable PAXMOR_ADMIN_PASSWORD or typed
        twice at the terminal. A database password comes from PGPASSWORD,
        PostgreSQL's password file or a prompt, never from the command line.
        Without --home the home folder is chosen as the program chooses it, and
        the tool says which: the environment variable PAXMOR_HOME; else the
        program folder, if writable and not an installed package's; else the
        user's data folder, ~/.local/share/paxmor.
schema  writes the account-set schema for that kind of database to standard
        output.
backup  copies the account set to a file while others keep working (SQLite's
        online backup; pg_dump's custom format for a server).
restore makes a NEW account set from a backup (never over an existing one) and
        checks it by opening it.
copy    copies an account set into an empty PostgreSQL database in one
        transaction, compares row counts and ledger sums, and lists it in
        database.ini; the source is left untouched.
passwd  sets a new password for an operator (typed twice at the terminal, or
        from PAXMOR_NEW_PASSWORD); it needs write access to the account set.

Options:
  -h, --help     show this help and exit
  --version      show the version and exit
)";

// Follows the English text section by section, with its own line wrapping. The usage lines still
// line up on the terminal: "Usage: " is seven characters, so the English continuation lines start
// with seven spaces, while "用法: " is two double-width characters plus ": ", six columns in all, so
// these start with six spaces.
inline constexpr char kAcctsetUsageChinese[] = R"(用法: %1 create [--home 目录] --name 帐套名 [--admin 管理员 | --demo [--scale N]]
            [--schema 文件] [--provider sqlite|postgresql --server 主机 --port 端口
            --database 数据库 --user 用户 [--save-password]]
      %1 schema --provider sqlite|postgresql|sqlserver
      %1 backup --home 目录 --name 帐套名 [--to 文件或目录] [--pg-bin 目录]
      %1 restore --home 目录 --from 备份文件 --name 新帐套名 [--server 主机 --port 端口
            --database 新数据库 --user 用户 [--save-password]] [--pg-bin 目录]
      %1 copy --home 目录 --from 帐套名或数据连接文件 --to postgresql --server 主机
            [--port 端口] --database 数据库 --user 用户 [--name 新帐套名] [--save-password]
      %1 passwd --home 目录 --name 帐套名 --user 操作员
      %1 --help | --version
Paxmor 的帐套工具。

create  建立帐套: 数据库 (SQLite 文件 data/帐套名.db, 或 PostgreSQL 服务器上的数据库) 及其在
        主目录 database.ini 中的条目。--demo 建立演示帐套; 否则建立空帐套, 其第一个管理员
        (--admin, 默认 admin) 的密码取自环境变量 PAXMOR_ADMIN_PASSWORD 或在终端上输入两次。
        数据库密码取自 PGPASSWORD、PostgreSQL 的密码文件或提示, 决不写在命令行上。
        未给 --home 时按程序的规则选主目录, 并说明选了哪个: 环境变量 PAXMOR_HOME; 否则程序
        目录 (可写且不属于已安装的软件包时); 否则用户的数据目录 ~/.local/share/paxmor。
schema  把帐套的表结构按所给数据库种类写到标准输出。
backup  在他人继续工作时把帐套备份到文件 (SQLite 在线备份; 服务器用 pg_dump 的自定义格式)。
restore 从备份建立一个新帐套 (决不覆盖已有的), 并打开它加以检查。
copy    在一个事务中把帐套复制到空的 PostgreSQL 数据库, 核对行数和帐目合计, 并列入
        database.ini; 原帐套不变。
passwd  为操作员设置新密码 (在终端输入两次, 或取自 PAXMOR_NEW_PASSWORD); 需要帐套的写权限。

选项:
  -h, --help     显示本帮助并退出
  --version      显示版本并退出
)";
