#pragma once
// The phone and e-mail book: its sources (customers, suppliers, employees,
// partners, potential customers, referrers, resellers), the first source by
// the user's rights, the incremental search, the edit rights, the partners'
// checks and deletion, and the owner of an e-mail. Every value is bound.
#include <QString>
#include <functional>

#include "db/UntFuncoesSql_Lancamento.h"

class TZConnection;

namespace agenda {

enum class Fonte { Cliente, Fornecedor, Vendedor, Amigo, CliPot, Indicador, Revenda };

struct DadosFonte {
  QString Chave, Tabela, SqlAbertura, Legenda, TerceiraLinha, ColunaNome;
  QString Direito;  // the right needed to edit ("" : none)
  QString Recusa;   // the refusal without that right
};
const DadosFonte& DadosDaFonte(Fonte F);

// The first source: customers when the user may see them, else suppliers, else employees.
Fonte PrimeiraFonte(bool VerCliente, bool VerFornecedor);

// The search text after one key typed in the search field: in capitals; an
// apostrophe or a blank adds nothing.
QString TextoPesquisa(const QString& Atual, QChar Tecla);

// A search statement: reopen the list with Sql bound to Parametros; for
// employees and partners the list is not reopened (Localiza: move to the first
// name that starts with the text).
struct ComandoPesquisa {
  bool Localiza = false;
  QString Sql;
  ParametrosSql Parametros;
};
ComandoPesquisa PesquisaNaFonte(Fonte F, const QString& Texto);

// The refusal of an edit of the source without its right ("" when allowed).
QString RecusaEdicao(Fonte F, const std::function<bool(const QString&)>& TemDireito);

// A customer's referrer and contacts (bound :indicacao, :fantasia).
QString SqlIndicadorDoCliente();
QString SqlContatosDoCliente();

// The partner's refusal before its post ("" when it may be posted).
QString RecusaParceiro(const QString& Nome);
// Deletes the partner of the row and the name the list showed, logging it under
// the user; the refusal ("" when deleted) when another workstation renamed or
// deleted it meanwhile, nothing deleted.
QString ExcluiParceiro(TZConnection* Rede, qint64 Recno, const QString& Nome, const QString& Usuario);

// The trade name of the first customer whose email or email1 starts with the
// text in capitals; "" when none.
QString DonoDoEmail(TZConnection* Rede, const QString& Email);

}  // namespace agenda
