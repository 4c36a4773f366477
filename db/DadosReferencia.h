#pragma once
// The reference rows a new shop works from: the IBGE municipalities, the units of
// measure in common use, the ICMS situations (CST and CSOSN for every origin), the
// PIS and COFINS situations, the natures of operation of a shop's usual CFOPs and
// the empty line of business. The units and the tax situations fill an empty table
// once; the municipalities, the natures and the empty line of business are topped
// up by key at each run. Either way a row the shop changed stays as it left it.
#include <QList>
#include <QString>
#include <QStringList>

class TZConnection;

namespace kvschema {

// Adds, in one statement, the rows of Linhas (values of Colunas, "a,b,c", in order)
// whose key the table lacks: the first Chaves columns, compared trimmed and without
// case. Onde (an SQL condition) narrows the rows whose keys count; ChaveSql, when
// given, is the expression the stored keys are read through. Returns how many rows
// went in; a failure is logged and leaves the table as it was.
int SemeiaFaltantes(TZConnection* Conexao, const QString& Tabela, const QString& Colunas,
                    const QList<QStringList>& Linhas, int Chaves = 1, const QString& Onde = {},
                    const QString& ChaveSql = {});

// The same, only into a table that holds no row (matching Onde): a table the shop
// already works with is its own, rows it deleted included. Keys are the first column.
int SemeiaTabelaVazia(TZConnection* Conexao, const QString& Tabela, const QString& Colunas,
                      const QList<QStringList>& Linhas, const QString& Onde = {});

// The IBGE municipalities carried by the program: code (7 digits), name as IBGE
// writes it, state (two letters). A row whose code does not begin with its state's
// IBGE code is left out.
const QList<QStringList>& MunicipiosIbge();

// The seed lists, each row in the column order its fill uses.
QList<QStringList> UnidadesComuns();         // descricao, Relacao, descricaoUnidade, Unidade
QList<QStringList> SituacoesIcms();          // Codigo, descricao: origin + CST, origin + CSOSN
QList<QStringList> SituacoesPisCofins();     // Codigo, Descricao
QList<QStringList> NaturezasComuns();        // Codigo, Descricao

// The fills of the structuring run, one per table.
void PreencheMunicipios(TZConnection* Conexao);   // cidade (cidade, cidadecodigo)
void PreencheUnidades(TZConnection* Conexao);     // unidade
void PreencheSituacoesIcms(TZConnection* Conexao);      // tributo, shared rows (Empresa empty)
void PreencheSituacoesPisCofins(TZConnection* Conexao); // tribpiscofins, shared rows
void PreencheNaturezas(TZConnection* Conexao);    // natureza
void PreencheAtividadeVazia(TZConnection* Conexao);  // atividad: the row of no line of business

}  // namespace kvschema
