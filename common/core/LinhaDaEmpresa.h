#pragma once
// A lookup row kept per company (a form of payment) read for one company: the
// company's own row, else the row of no company (empresa null or empty), never
// another company's row of the same name. An order on "empresa=X" alone puts a
// row of no company after every other company's (the comparison gives null),
// so the condition leaves other companies out before the order chooses.
#include <QString>

// " and (C=V or coalesce(C,'')='') order by coalesce(C,'')='',R limit 1", to
// follow the statement's own where: Coluna the company column (qualified in a
// join or a subquery, "f.empresa"), Valor what it is compared with (the
// placeholder the caller binds, ":empresa", or a column of the outer row); R is
// the recno of Coluna's table, so the first row entered wins among equals.
inline QString LinhaDaEmpresaSql(const QString& Coluna = QStringLiteral("empresa"),
                                 const QString& Valor = QStringLiteral(":empresa")) {
  const qsizetype ponto = Coluna.lastIndexOf(u'.');
  const QString recno = (ponto < 0 ? QString() : Coluna.left(ponto + 1)) + QStringLiteral("recno");
  const QString semEmpresa = QStringLiteral("coalesce(") + Coluna + QStringLiteral(",'')=''");
  return QStringLiteral(" and (") + Coluna + u'=' + Valor + QStringLiteral(" or ") + semEmpresa +
         QStringLiteral(") order by ") + semEmpresa + u',' + recno + QStringLiteral(" limit 1");
}

// An expression over the form of payment "fe" named by Descricao for the company
// Empresa (both SQL expressions of the outer statement: columns or placeholders)
// as a scalar subquery: of the company's own row, else of the row of no company;
// null without one. Joined as "formapag.recno=" + FormaDaEmpresaSql("fe.recno", ...), it
// gives each outer row one form, where a join on the description alone takes
// every company's row of that name (and repeats the outer row for each).
inline QString FormaDaEmpresaSql(const QString& Expressao, const QString& Descricao, const QString& Empresa) {
  return QStringLiteral("(select ") + Expressao + QStringLiteral(" from formapag fe where fe.descricao=") + Descricao +
         LinhaDaEmpresaSql(QStringLiteral("fe.empresa"), Empresa) + u')';
}

// " order by coalesce(C,'')=V desc,recno limit 1", to follow the where of a
// register searched by a name that several companies' rows may bear (an
// employee, a supplier): the row of company V (the placeholder the caller
// binds) first, else the first row entered of any company.
inline QString EmpresaPrimeiroSql(const QString& Coluna = QStringLiteral("empresa"),
                                  const QString& Valor = QStringLiteral(":empresa")) {
  return QStringLiteral(" order by coalesce(") + Coluna + QStringLiteral(",'')=") + Valor +
         QStringLiteral(" desc,recno limit 1");
}

// "(select ce.recno from cliente ce ...)": the recno of the customer a row of
// Tabela names by trade name (Tabela.cliente), of the row's own company
// (Tabela.empresa) first, else the first entered of that name.
inline QString ClienteDaEmpresaSql(const QString& Tabela) {
  return QStringLiteral("(select ce.recno from cliente ce where ce.fantasia=") + Tabela +
         QStringLiteral(".cliente order by coalesce(ce.empresa,'')=coalesce(") + Tabela +
         QStringLiteral(".empresa,'') desc,ce.recno limit 1)");
}

// " join cliente on cliente.recno=(...)": the customer of ClienteDaEmpresaSql. A
// join on the trade name alone takes every company's customer of that name: a
// criterion of the customer (activity, referral, seller) is then met by another
// company's namesake, and the row is repeated once for each.
inline QString JuncaoClienteDaEmpresaSql(const QString& Tabela) {
  return QStringLiteral("join cliente on cliente.recno=") + ClienteDaEmpresaSql(Tabela);
}

// "select ..." giving 1 when the party a quotation names by trade name (Nome,
// the placeholder the caller binds, beside :empresa) is a prospect: a prospect
// of the document's company, or no customer of that company and a prospect of
// any; 0 when it is read as a customer. A prospect of the name in another shop
// alone does not hide the document's company's own customer of that name.
inline QString ProspectoDoDocumentoSql(const QString& Nome = QStringLiteral(":fantasia")) {
  const QString daEmpresa = QStringLiteral(" where fantasia=") + Nome + QStringLiteral(" and coalesce(empresa,'')=:empresa)");
  return QStringLiteral("select exists(select 1 from clipot") + daEmpresa +
         QStringLiteral(" or (not exists(select 1 from cliente") + daEmpresa +
         QStringLiteral(" and exists(select 1 from clipot where fantasia=") + Nome + QStringLiteral("))");
}
