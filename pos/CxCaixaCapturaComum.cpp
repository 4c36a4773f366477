/*
 * Gives the document captures their common steps on the till's work tables: null-tolerant column
 * reads, saving and restoring the sale's header row, checks before a copy, notices, and the item
 * copy itself. A capture that may be undone takes LeCabecalho before its first GravaCabecalho and
 * hands the same Cabecalho back to restore the columns. CopiaItensParaCaixa drives the copy row by
 * row through the data module, while its callbacks decide which rows are taken and how they are
 * filled.
 */
#include "pos/CxCaixaCapturaComum.h"

#include <QCoreApplication>

#include "app/core/SessaoCaixa.h"
#include "common/core/UntFuncoesGenericas.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvBancoDataSet.h"
#include "platform/KvBancoQuery.h"
#include "platform/KvSysUtils.h"
#include "pos/CxArq.h"
#include "pos/CxCaixaImpComum.h"
#include "stock/UntFuncoesEstoque.h"

namespace captura {

using sqltexto::q;

QString Decimal(double Valor) { return FormatFloat(QStringLiteral("0.######"), Valor); }

// Folds a closed list, an empty one, a missing column and a null value into one null pointer, so
// Txt, Num and Data need a single test. A caller cannot tell a null column from a misspelt one.
static TField* campo(const TDataSet& Lista, const QString& Campo) {
  if (!Lista.Active() || Lista.IsEmpty()) return nullptr;
  TField* f = Lista.FindField(Campo);
  return f && !f->IsNull() ? f : nullptr;
}

QString Txt(const TDataSet& Lista, const QString& Campo) {
  TField* f = campo(Lista, Campo);
  return f ? f->AsString() : QString();
}

double Num(const TDataSet& Lista, const QString& Campo) {
  TField* f = campo(Lista, Campo);
  return f ? f->AsFloat() : 0;
}

QString Data(const TDataSet& Lista, const QString& Campo) {
  TField* f = campo(Lista, Campo);
  return f ? FormatDateTime(QStringLiteral("dd/mm/yyyy"), f->AsDateTime()) : QString();
}

Cabecalho LeCabecalho(const SessaoCaixa& Sessao) {
  const recibo::Registro r(Sessao.Local, QStringLiteral("select desconto,observacoes,vendedor from ") +
                                             recibo::TabelaBalcao(Sessao) + QStringLiteral(" limit 0,1"));
  // The discount is turned into SQL number text here because the restoring GravaCabecalho writes
  // it back as a quoted literal.
  return Cabecalho{NumeroSql(r.Num(QStringLiteral("desconto"))), r[QStringLiteral("observacoes")],
                   r[QStringLiteral("vendedor")]};
}

void GravaCabecalho(const SessaoCaixa& Sessao, const QString& Atribuicoes) {
  // There is no where clause, so every row of the table is changed. Atribuicoes enters the
  // statement as it stands: callers must escape their values with q.
  ExecutaSql(QStringLiteral("update ") + recibo::TabelaBalcao(Sessao) + QStringLiteral(" set ") + Atribuicoes,
             Sessao.Local);
}

void GravaCabecalho(const SessaoCaixa& Sessao, const Cabecalho& Anterior) {
  GravaCabecalho(Sessao, QStringLiteral("desconto=") + q(Anterior.Desconto) + QStringLiteral(",observacoes=") +
                             q(Anterior.Observacoes) + QStringLiteral(",vendedor=") + q(Anterior.Vendedor));
}

void GravaCabecalho(const QString& Atribuicoes) {
  GravaCabecalho(SessaoCaixaDosGlobais(SessaoDoPrograma()), Atribuicoes);
}

bool UnidadesInteirasAceitas(const SessaoCaixa& Sessao, TDataSet& Itens) {
  if (Sessao.Config.UnidadeInteira.trimmed().isEmpty()) return true;
  // The walk moves the list's cursor and leaves it on the refused item or at the end, so a caller
  // that copies the items next must start again with First.
  for (Itens.First(); !Itens.Eof(); Itens.Next()) {
    const double qtde = recibo::Num(Itens, QStringLiteral("qtde"));
    const QString codigo = recibo::Txt(Itens, QStringLiteral("codigo"));
    if (TestaQtdeInteira(Sessao, Sessao.Empresa, codigo, qtde)) continue;
    Atencao(Sessao, QStringLiteral(", não é permitido quantidade fracionada [") + Decimal(qtde) +
                        QStringLiteral("] para a unidade [") + recibo::Txt(Itens, QStringLiteral("unidade")) +
                        QStringLiteral("], usada no produto ") + recibo::Txt(Itens, QStringLiteral("descricao")) +
                        QStringLiteral(" de código [") + codigo + QStringLiteral("] !"));
    return false;
  }
  return true;
}

void Atencao(const SessaoCaixa& Sessao, const QString& Texto, const QString& Titulo) {
  // Texto is joined to the name without a separator, which is why the notices begin with a comma
  // or a space.
  MostraMensagem(Sessao.Apelido() + Texto, Titulo, QStringLiteral("OK"), 0, clRed, 0, 0);
}

void AvisaNadaEncontrado(const SessaoCaixa& Sessao) {
  Atencao(Sessao, QStringLiteral(", não foram encontrados registros para os dados solicitados verifique !!!"));
}

void AvisaMaisDeUm(const SessaoCaixa& Sessao) {
  Atencao(Sessao, QStringLiteral(", foram encontrados mais de 1 resultado na pesquisa duplo click sobre o número "
                                 "desejado para continuar."));
}

void Registra(const SessaoCaixa& Sessao, const QString& Operacao, const QString& Detalhe) {
  GravaLog(AutorLogDaSessao(Sessao), Operacao, Detalhe);
}

bool ItensVazios(const SessaoCaixa& Sessao) {
  // CapturaOrcamento relies on this answer before it copies: its undo deletes the whole item
  // table, which is right only if no earlier item was there.
  return !recibo::Registro(Sessao.Local, QStringLiteral("select recno from ") +
                                             Sessao.TabelaMaquina(QStringLiteral("itbalcao")) +
                                             QStringLiteral(" limit 0,1"))
              .Existe();
}

void CopiaColunas(const TDataSet& De, TDataSet& Para, std::span<const char* const> Colunas) {
  for (const char* c : Colunas)
    if (TField* o = De.FindField(QString::fromLatin1(c)))
      if (TField* d = Para.FindField(QString::fromLatin1(c))) d->SetValue(o->Value());
}

void CopiaItensParaCaixa(TCaixaDb& Db, TDataSet& Itens, const QString& OrdemItens, const CopiaItens& Copia) {
  TZQuery& b = Db.BalcaoMaq;
  b.DisableControls();
  // The earlier value is kept and put back, rather than false, so a copy started while the flag
  // was already set does not clear it.
  const bool copiando = Db.CopiandoCaptura;
  Db.CopiandoCaptura = true;
  const auto reabre = [&] {
    Db.CopiandoCaptura = copiando;
    b.EnableControls();
    Db.AbreItens(OrdemItens);
  };
  try {
    for (Itens.First(); !Itens.Eof(); Itens.Next()) {
      // Tested before IncluiItem, so a skipped item never opens a new row that would have to be
      // cancelled.
      if (Copia.Pula && Copia.Pula(Itens)) continue;
      Db.IncluiItem();
      Copia.Preenche(Itens, b);
      b.Post();
      // Pending events are handled between rows, so other handlers can run while the copy is half
      // done and CopiandoCaptura is still true.
      QCoreApplication::processEvents();
      if (Copia.Depois) Copia.Depois(Itens);
    }
  } catch (...) {
    // A row still being inserted or edited is dropped before the list is read again. If Depois is
    // what failed, its row is already posted and stays.
    if (b.State() == dsInsert || b.State() == dsEdit) b.Cancel();
    reabre();
    throw;
  }
  reabre();
}

}  // namespace captura
