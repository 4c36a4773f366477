#pragma once
// The dataset pool of the report templates: twenty queries Zq01..Zq20 that the
// calling screens open with their own statements (AbreConsulta), each offered to
// the templates as the dataset "Frx01".."Frx20" through its data source DsZq01..
// The pool lives from AtivaModuloFastReport("1") to AtivaModuloFastReport("0").
#include <QString>
#include <array>
#include <functional>
#include <memory>

#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvBanco.h"

class TDbFrp {
public:
  TDbFrp();
  ~TDbFrp();
  static constexpr int Quantidade = 20;
  // n from 1 to 20.
  TZQuery* Zq(int n) const;
  TDataSource* DsZq(int n) const;
  // The pool dataset a template names ("Frx01" ... "Frx20", any case); nullptr when none.
  TDataSource* Frx(const QString& nome) const;

private:
  std::array<std::unique_ptr<TZQuery>, Quantidade> zq_;
  std::array<std::unique_ptr<TDataSource>, Quantidade> ds_;
};

// Opens the pool's query n on the connection with a statement whose ":name"
// placeholders take the values bound (AbreConsultaParametros).
bool AbreConsultaFast(int n, TZConnection* Conexao, const QString& Sql, const ParametrosSql& Parametros = {});

// The pool while it lives (nullptr otherwise).
extern TDbFrp* DbFrp;

// "1" creates the pool when it does not exist; "0" frees it (and the template
// preview window, which the screens' layer closes through the hook below).
void AtivaModuloFastReport(const QString& Acao);
// Run when the pool is freed (the screen layer closes the template preview).
void DefineAoLiberarModuloFast(std::function<void()> f);
