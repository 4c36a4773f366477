#include "pos/CxCaixaCapturaComum.h"

#include <QCoreApplication>

#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Configuracao.h"
#include "common/core/UntFuncoesGenericas.h"
#include "db/UntFuncoesSql.h"
#include "platform/KvBancoDataSet.h"
#include "platform/KvSysUtils.h"
#include "pos/CxArq.h"
#include "pos/CxCaixaImpComum.h"
#include "stock/UntFuncoesEstoque.h"

namespace captura {

using sqltexto::q;

QString Decimal(double Valor) {
  QString t = QString::number(Valor, 'f', 6);
  while (t.endsWith(u'0')) t.chop(1);
  if (t.endsWith(u'.')) t.chop(1);
  return t.replace(u'.', u',');
}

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

static QString tabela() { return QStringLiteral("cfbalcao") + NumeroMaquina; }

Cabecalho LeCabecalho() {
  const recibo::Registro r(ConexaoItensCaixa(),
                           QStringLiteral("select desconto,observacoes,vendedor from ") + tabela() +
                               QStringLiteral(" limit 0,1"));
  return Cabecalho{NumeroSql(r.Num(QStringLiteral("desconto"))), r[QStringLiteral("observacoes")],
                   r[QStringLiteral("vendedor")]};
}

void GravaCabecalho(const QString& Atribuicoes) {
  ExecutaSql(QStringLiteral("update ") + tabela() + QStringLiteral(" set ") + Atribuicoes, ConexaoItensCaixa());
}

void GravaCabecalho(const Cabecalho& Anterior) {
  GravaCabecalho(QStringLiteral("desconto=") + q(Anterior.Desconto) + QStringLiteral(",observacoes=") +
                 q(Anterior.Observacoes) + QStringLiteral(",vendedor=") + q(Anterior.Vendedor));
}

bool UnidadesInteirasAceitas(TDataSet& Itens) {
  if (UnidadeInteira.trimmed().isEmpty()) return true;
  for (Itens.First(); !Itens.Eof(); Itens.Next()) {
    const double qtde = recibo::Num(Itens, QStringLiteral("qtde"));
    const QString codigo = recibo::Txt(Itens, QStringLiteral("codigo"));
    if (TestaQtdeInteira(EmpresaLogada, codigo, Decimal(qtde))) continue;
    const QString texto = ApelidoLogado + QStringLiteral(", não é permitido quantidade fracionada [") +
                          Decimal(qtde) + QStringLiteral("] para a unidade [") +
                          recibo::Txt(Itens, QStringLiteral("unidade")) + QStringLiteral("], usada no produto ") +
                          recibo::Txt(Itens, QStringLiteral("descricao")) + QStringLiteral(" de código [") + codigo +
                          QStringLiteral("] !");
    MostraMensagem(texto, QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
    return false;
  }
  return true;
}

void AvisaNadaEncontrado() {
  MostraMensagem(ApelidoLogado + QStringLiteral(", não foram encontrados registros para os dados solicitados "
                                                "verifique !!!"),
                 QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
}

void AvisaMaisDeUm() {
  MostraMensagem(ApelidoLogado + QStringLiteral(", foram encontrados mais de 1 resultado na pesquisa duplo click "
                                                "sobre o número desejado para continuar."),
                 QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
}

bool ItensVazios() {
  return !recibo::Registro(ConexaoItensCaixa(),
                           QStringLiteral("select recno from ") + TabelaItensCaixa() + QStringLiteral(" limit 0,1"))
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
  const auto reabre = [&] {
    b.EnableControls();
    Db.AbreItens(OrdemItens);
  };
  try {
    for (Itens.First(); !Itens.Eof(); Itens.Next()) {
      if (Copia.Pula && Copia.Pula(Itens)) continue;
      b.Append();
      Copia.Preenche(Itens, b);
      b.Post();
      QCoreApplication::processEvents();
      if (Copia.Depois) Copia.Depois(Itens);
    }
  } catch (...) {
    if (b.State() == dsInsert || b.State() == dsEdit) b.Cancel();
    reabre();
    throw;
  }
  reabre();
}

}  // namespace captura
