/*
 * Fills a grid from the certificate store and hands back the serial of the row the user picks.
 * Lista rebuilds the whole grid, on construction and after a successful import, so the rows follow
 * what the store lists at that moment. BtEscolherClick leaves the serial in Escolhido and closes;
 * EscolheCertificadoRepositorio reads it once ShowModal returns, while the form still exists.
 */
#include "fiscal/gui/CertificadoRepositorio.h"

#include <QHeaderView>

#include "app/core/FrmVariaveis.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "fiscal/nfce/CertificadoDigitalRegras.h"
#include "fiscal/nfce/RepositorioCertificados.h"
#include "platform/KvAbort.h"
#include "platform/KvArquivos.h"
#include "platform/KvDialogo.h"
#include "platform/gui/KvControles.h"

TCertificadoRepositorio::TCertificadoRepositorio(QWidget* owner)
    : TForm(owner, QStringLiteral("CertificadoRepositorio")) {
  setupUi(this);
  SetPosition(poScreenCenter);
  GrdCertificados->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
  GrdCertificados->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
  GrdCertificados->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
  GrdCertificados->horizontalHeader()->setSectionResizeMode(3, QHeaderView::ResizeToContents);
  GrdCertificados->verticalHeader()->hide();
  auto clique = [](QWidget* w, auto f) { kv::Eventos(w)->OnClick = f; };
  clique(BtImportar, [this](QObject* s) { BtImportarClick(s); });
  clique(BtEscolher, [this](QObject* s) { BtEscolherClick(s); });
  clique(BtCancelar, [this](QObject*) { Close(); });
  connect(GrdCertificados, &QTableWidget::cellDoubleClicked, this,
          kv::protegido([this](int, int) { BtEscolherClick(BtEscolher); }));
  BtEscolher->setDefault(true);
  Lista();
}

// With no serial the first row is selected; with one, the row whose serial equals it, and when
// none matches the loop selects nothing.
void TCertificadoRepositorio::Lista(const QString& serie) {
  const QList<certificado::CertificadoGuardado> l = certificado::ListaRepositorio();
  GrdCertificados->setRowCount(l.size());
  for (int i = 0; i < l.size(); ++i) {
    // This order fixes the columns: the serial must stay second, because BtEscolherClick reads
    // column 1, and the constructor's resize modes go by the same positions.
    const QString valores[] = {l[i].Titular, l[i].Serie, l[i].Emissor,
                               l[i].Validade.toString(QStringLiteral("dd/MM/yyyy"))};
    // The grid takes ownership of the items and deletes those it replaces, so a refill needs no
    // cleanup here.
    for (int c = 0; c < 4; ++c) GrdCertificados->setItem(i, c, new QTableWidgetItem(valores[c]));
    if (l[i].Serie == serie || (serie.isEmpty() && i == 0)) GrdCertificados->selectRow(i);
  }
  BtEscolher->setEnabled(!l.isEmpty());
}

void TCertificadoRepositorio::BtImportarClick(QObject*) {
  const QString arquivo = kv::DialogoAbrirArquivo(QString::fromUtf8(certificado::TituloEscolha),
                                                  QString::fromUtf8(certificado::FiltroEscolha), kv::pastaPrograma());
  if (arquivo.isEmpty()) return;
  kv::PedidoDialogo p;
  p.tipo = kv::TipoDialogo::Entrada;
  p.titulo = QStringLiteral("Certificado");
  p.texto = QStringLiteral("Digite a senha");
  p.senha = true;
  const kv::RespostaDialogo senha = kv::apresentaDialogo(p);
  if (!senha.ok) return;
  QString serie, erro;
  // An empty password is refused without calling the import. This case and a failed import share
  // the notice below, and the grid stays as it was.
  if (senha.valor.isEmpty()) erro = QStringLiteral("defina a senha do certificado");
  else if (certificado::ImportaParaRepositorio(arquivo, senha.valor, &serie, &erro)) {
    Lista(serie);
    return;
  }
  MostraMensagem(ApelidoLogado + QStringLiteral(", não foi possível importar este certificado: ") + erro +
                     QStringLiteral(" !!!"),
                 QStringLiteral("Atenção"), QStringLiteral("ERRO"), 0, clRed, 0, 0);
}

void TCertificadoRepositorio::BtEscolherClick(QObject*) {
  const int r = GrdCertificados->currentRow();
  // currentRow is -1 when no row is current; the window then stays open and Escolhido unchanged.
  if (r < 0 || !GrdCertificados->item(r, 1)) return;
  Escolhido = GrdCertificados->item(r, 1)->text();
  Close();
}

QString EscolheCertificadoRepositorio() {
  TCertificadoRepositorio f;
  f.ShowModal();
  return f.Escolhido;
}
