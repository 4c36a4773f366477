#include "stock/gui/EstMovOperacoes.h"

#include <QComboBox>
#include <QRadioButton>

#include "common/gui/UntFuncoesGenericasDireitosForm.h"
#include "platform/KvAbort.h"
#include "platform/gui/KvControles.h"
#include "platform/gui/KvImageGen.h"
#include "stock/gui/EstMov.h"

namespace {

// The delete button's state as the list's opening left it, kept while the
// item grid has changed it.
const char* const kExcluirDaLista = "kvExcluirDaLista";

}  // namespace

void DbgVendaEnter(TEstoqueSaida& Tela) {
  if (kv::Tag(Tela.BtExcluir) == 2) {
    const QVariant v = Tela.BtExcluir->property(kExcluirDaLista);
    if (v.isValid()) Tela.BtExcluir->setEnabled(v.toBool());
  }
  kv::DefineTag(Tela.BtExcluir, 1);
  TZQuery& itens = Tela.Arq->Itens();
  if (itens.State() == dsEdit || itens.State() == dsInsert) itens.Cancel();
}

void DbgVendaDetalheEnter(TEstoqueSaida& Tela) {
  if (kv::Tag(Tela.BtExcluir) != 2) Tela.BtExcluir->setProperty(kExcluirDaLista, Tela.BtExcluir->isEnabled());
  kv::DefineTag(Tela.BtExcluir, 2);
  const SessaoMovimento& s = Tela.Sessao();
  const DireitoExcluirItem d = DireitoDeExcluirItem(Tela.Movimento.Tipo.Texto);
  if (d.Grupo != 0) {
    const bool pode = d.SoDoTipo ? s.TemDireito(d.Direito)
                                 : s.TemDireito(QStringLiteral("movimentoexcluiritem")) || s.TemDireito(d.Direito);
    HabilitaBotao(Tela.BtExcluir, pode ? QStringLiteral("true") : QStringLiteral("false"), QStringLiteral("40"),
                  [&s](const QString& k) { return s.TemDireito(k); });
    if (d.Grupo == 1) Tela.Arq->ExclusaoItemLiberada = Tela.BtExcluir->isEnabled();
  } else {
    Tela.Arq->ExclusaoItemLiberada = Tela.BtExcluir->isEnabled();
  }
}

void IncluirClick(TEstoqueSaida& Tela) {
  if (!Tela.BtIncluir->isEnabled()) return;
  Tela.Movimento.Lista.CampoOrdemItens = QStringLiteral("recno");
  kv::guarded([&Tela] {
    if (kv::Tag(Tela.BtExcluir) == 2) {
      Tela.Arq->IncluiLinha(Tela.Arq->Itens());
      return;
    }
    // The newest documents first, then the new one.
    Tela.Ck10->setChecked(true);
    Tela.CbOrdem->setCurrentIndex(Tela.CbOrdem->findText(QStringLiteral("Recno")));
    Tela.CkDecrescente->setChecked(true);
    Tela.Movimento.Lista.ListaCurta = true;
    Tela.Movimento.Lista.SentidoOrdem = QStringLiteral("desc");
    Tela.MontaMovimento(QStringLiteral("recno"));
    kv::DefineTag(Tela.BtExcluir, 1);
    Tela.Arq->IncluiLinha(Tela.Arq->Venda);
    Tela.DbgVenda->setFocus();
  });
}

void BtExcluirClick(TEstoqueSaida& Tela) {
  kv::guarded([&Tela] { Tela.Arq->Exclui(); });
}

void LigaOperacoesMovimento(TEstoqueSaida& Tela) {
  kv::DefineTag(Tela.BtExcluir, 1);
  kv::Eventos(Tela.DbgVenda)->OnEnter = [&Tela](QObject*) { DbgVendaEnter(Tela); };
  kv::Eventos(Tela.DbgVendaDetalhe)->OnEnter = [&Tela](QObject*) { DbgVendaDetalheEnter(Tela); };
}

void InstalaOperacoesMovimento() {
  DefineAcaoMovimento(QStringLiteral("BtIncluir"), [](TEstoqueSaida& T) { IncluirClick(T); });
  DefineAcaoMovimento(QStringLiteral("BtExcluir"), [](TEstoqueSaida& T) { BtExcluirClick(T); });
}
