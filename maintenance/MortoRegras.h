#pragma once
// The dead archive without its window: the rows of a closed period moved from the
// working tables into their history tables ("Enviar para Histórico") and back
// ("Trazer do Histórico"), for five groups: financial entries, stock movements,
// cash movements, production orders and dental records.
//
// A run is one transaction: every copy and every delete of the group commit
// together, and a failing statement rolls the whole run back. Each copy selects,
// from the source, the target's columns with a null recno (new keys); the period
// and the company go to the server as bound values.
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

#include "db/UntFuncoesSql_Lancamento.h"

namespace kv::arquivomorto {

enum class GrupoArquivo { Financeiro, Estoque, Caixa, Producao, Dental };

struct SelecaoArquivo {
  bool Restaurar = false;
  GrupoArquivo Grupo = GrupoArquivo::Financeiro;
  QDate Inicio, Fim;
  QString Empresa;  // blank: every company
  // Financial entries.
  bool Pagas = false, Recebidas = false, Comissoes = false, ApenasConciliado = false;
  // Stock movements: the ticked kinds' codes ("0" service orders, "1" sales, "T" ...).
  bool TodosTipos = false;
  QStringList Tipos;
  // Cash.
  bool MovimentoCaixa = false;
  // Dental.
  bool Agenda = false, Tratamentos = false, Odontograma = false, Laudo = false;
};

// The movement kinds as the list shows them, with their codes, in the order the
// condition takes them.
struct TipoMovimento {
  const char* Nome;
  const char* Codigo;
};
const QList<TipoMovimento>& TiposMovimento();

struct CondicaoArquivo {
  QString Texto;  // with :inicio, :fim, :empresa ...
  ParametrosSql Parametros;
  QString Erro;   // the group's message when nothing is chosen
};
// The condition of the group's main tables (for the stock group the service
// orders' and the sales' tables alike; for the dental group the records').
CondicaoArquivo CondicaoDoGrupo(const SelecaoArquivo& S);
// The dental agenda's condition (the days whole, 00:00:00 to 23:59:59; no company).
CondicaoArquivo CondicaoAgenda(const SelecaoArquivo& S);

// What a run writes to the activity log and tells the user: the log's operation
// ("Arquivamento", "Ativamento"; the dental records' restore "Artivamento"), the
// start and end entries' texts (the condition follows them) and the success
// message.
struct TextosArquivo {
  QString Operacao, Inicio, Fim, Sucesso;
};
TextosArquivo TextosDoArquivo(const SelecaoArquivo& S);

struct ResultadoArquivo {
  bool Ok = false;
  QString Erro;         // the group's message, or the failing statement's table and error
  QString Tabela;       // the table whose statement failed
};
// Runs the group in one transaction on Conexao (the shared database the screen's
// session holds). Passo is told each step's text (the window shows the stock
// group's in the progress window). The stock recount is the caller's, after the
// commit.
ResultadoArquivo ExecutaArquivo(TZConnection& Conexao, const SelecaoArquivo& S,
                                const std::function<void(const QString&)>& Passo = {});

}  // namespace kv::arquivomorto
