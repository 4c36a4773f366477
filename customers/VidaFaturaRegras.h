#pragma once
// The invoice of the marked instalments of the account centre: a scratch table
// of the shared database with each marked instalment once, its value in words,
// and the statements of the invoice template's datasets. Every value is bound.
#include <QList>
#include <QString>
#include <QStringList>
#include <utility>

#include "db/UntFuncoesSql_Lancamento.h"

class TZConnection;
struct SessaoPrograma;

struct FaturaVida {
  QString Tabela;   // the scratch table; empty when it could not be made
  int Linhas = 0;   // the instalments written
  QString Empresa;  // the company of the first row
  QStringList ForaDaFatura;  // documents of marked instalments no longer open (settled elsewhere), left out
  QStringList DeOutroCliente;  // documents of marked instalments that now name another customer, left out
};

// Makes the scratch table (named after the user IdVendedor) and writes the marked instalments (record numbers of
// recpag, each once, in the order marked) with their values in words; only the
// instalments still open (tipo 2 or 8), the others named in ForaDaFatura, and
// still of the customer Cliente whose account is shown, the others named in
// DeOutroCliente.
FaturaVida MontaFaturaVida(const QStringList& Marcas, const QString& Cliente, TZConnection* Rede,
                           const QString& IdVendedor);
// Drops the scratch table (nothing when none was made).
void ApagaFaturaVida(const FaturaVida& F, TZConnection* Rede);

// The invoice printer (Vidaimpressorafatura) of the session's workstation, read
// from its settings table on its own database.
QString ImpressoraFaturaVida(const SessaoPrograma& Sessao);

// The template's datasets 1 to 4: the rows, the customer Fantasia, the
// currency and the company (its logo and texts); the fifth entry is the
// settings' company, reopened into dataset 4 when the company has no logo.
struct ConsultaFaturaVida {
  QString Sql;
  ParametrosSql Parametros;
};
QList<ConsultaFaturaVida> ConsultasFaturaVida(const FaturaVida& F, const QString& Fantasia);

// The template's file.
QString ModeloFaturaVida();
