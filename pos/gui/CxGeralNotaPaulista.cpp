#include "pos/gui/CxGeralNotaPaulista.h"

#include "app/core/FrmVariaveis.h"
#include "common/core/UntFuncoesGenericas.h"
#include "common/gui/UntFuncoesGenericasForm.h"
#include "fiscal/nfce/CxGeralNotaFiscalRegras.h"
#include "platform/KvAbort.h"
#include "platform/KvArquivos.h"
#include "platform/KvTimer.h"
#include "platform/gui/KvControles.h"
#include "platform/gui/KvCorGui.h"
#include "pos/CxCaixaPagamento.h"
#include "pos/CxGeralNotaPaulistaRegras.h"
#include "pos/gui/CxGeralPagamento.h"

TCaixaGeralNotaPaulista::TCaixaGeralNotaPaulista(QWidget* owner)
    : TForm(owner, QStringLiteral("CaixaGeralNotaPaulista")) {
  setupUi(this);
  SetBorderStyle(bsNone);
  SetFormStyle(fsStayOnTop);
  SetPosition(poScreenCenter);
  for (QWidget* e : {static_cast<QWidget*>(DbCpf), static_cast<QWidget*>(DbNome), static_cast<QWidget*>(DbEndereco)})
    kv::Eventos(e)->OnKeyPress = [this](QObject* s, QChar& k) { KeyPress(s, k); };
  for (QLineEdit* e : {DbCpf, DbNome}) {
    kv::Eventos(e)->OnEnter = [](QObject* s) {
      auto* l = static_cast<QLineEdit*>(s);
      l->selectAll();
      kv::DefineCorControle(l, TColor(0x80FFFF));
    };
    kv::Eventos(e)->OnExit = [](QObject* s) { kv::DefineCorControle(static_cast<QWidget*>(s), clWhite); };
  }
  kv::Eventos(BtSalvar)->OnClick = [this](QObject* s) {
    if (BtSalvarClick(s)) Close();
  };
  kv::Eventos(BtSair)->OnClick = [this](QObject* s) { BtSairClick(s); };
  AjustaResolucao(this);
  BtSalvar->setIcon(QIcon(CaminhoPrograma(QStringLiteral("\\bmp\\gravar.bmp"))));
  BtSair->setIcon(QIcon(CaminhoPrograma(QStringLiteral("\\bmp\\saida.bmp"))));
  if (Variaveis)
    for (QLabel* l : {LbCpf, LbNome}) {
      kv::DefineCorControle(l, Variaveis->CorSolida.Color);
      kv::DefineCorFonteControle(l, Variaveis->CorSolida.FontColor);
    }
}

std::optional<ConsumidorVenda> TCaixaGeralNotaPaulista::Executar(const QString& Texto) {
  const ConsumidorVenda c = AbreConsumidor(Texto);
  const bool endereco = Texto == u"cpf";
  LbEndereco->setVisible(endereco);
  DbEndereco->setVisible(endereco);
  DbCpf->setText(c.Cpf);
  DbNome->setText(c.Nome);
  DbEndereco->setPlainText(c.Endereco);
  adjustSize();
  DbCpf->setFocus();
  ShowModal();
  return gravado_;
}

bool TCaixaGeralNotaPaulista::BtSalvarClick(QObject*) {
  const RecusaNotaPaulista r = ConfereConsumidor(DbCpf->text(), DbNome->text());
  if (r.Campo != CampoNotaPaulista::Nenhum) {
    MostraMensagem(r.Texto, QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
    (r.Campo == CampoNotaPaulista::Cpf ? static_cast<QWidget*>(DbCpf) : DbNome)->setFocus();
    return false;
  }
  gravado_ = ConsumidorVenda{DbCpf->text().trimmed(), DbNome->text().trimmed(), DbEndereco->toPlainText()};
  GravaConsumidor(*gravado_);
  return true;
}

void TCaixaGeralNotaPaulista::BtSairClick(QObject*) { Close(); }

void TCaixaGeralNotaPaulista::DbCpfExit(QObject*) {}

void TCaixaGeralNotaPaulista::KeyPress(QObject* Sender, QChar& Key) {
  kv::ReiniciaOcioso();
  if (Key == QChar(27)) {
    Key = QChar();
    BtSairClick(Sender);
    return;
  }
  if (Key != QChar(13)) return;
  Key = QChar();
  if (Sender == DbCpf) {
    if (!DocumentoConsumidorValido(DbCpf->text())) {
      MostraMensagem(ConfereConsumidor(DbCpf->text(), QStringLiteral("-")).Texto, QStringLiteral("Atenção"),
                     QStringLiteral("OK"), 0, clRed, 0, 0);
      return;
    }
    DbNome->setFocus();
  } else if (Sender == DbNome) {
    if (BtSalvarClick(Sender)) Close();
  }
}

void InstalaTelasPagamento() {
  DefineAberturaPagamento([](TVendaEmCurso& Venda, const ArgumentosPagamento& a) {
    DesfechoPagamento d;
    auto* p = new TCxPagamento;
    p->Executar(Venda, a, d);
    return d;
  });
  DefineAberturaNotaPaulista([](const QString& Cliente) {
    TCaixaGeralNotaPaulista j;
    return j.Executar(Cliente);
  });
  // The till's NFC-e dialog asks the consumer's document through the same window
  // (kept in the header work row it reads).
  cxnotafiscal::DefineDocumentoConsumidorNFCe([](const QString& Cliente) {
    TCaixaGeralNotaPaulista j;
    j.Executar(Cliente);
  });
}
