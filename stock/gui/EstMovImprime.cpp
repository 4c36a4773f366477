#include "stock/gui/EstMovImprime.h"

#include <QListWidget>

#include "app/core/FrmVariaveis_Catalogos.h"
#include "app/core/FrmVariaveis_Recibos.h"
#include "common/UntFuncoesImpressao.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "common/gui/UntFuncoesGenericasForm.h"
#include "db/UntFuncoesSql.h"
#include "platform/KvAbort.h"
#include "platform/KvRawPrinter.h"
#include "platform/gui/KvCorGui.h"
#include "pos/CxCaixaImp.h"
#include "reports/EstMovBobinas.h"
#include "reports/EstMovNotas.h"
#include "reports/EstSai01.h"
#include "reports/EstSai06.h"
#include "reports/Nota02.h"
#include "reports/UntFuncoesGenericas_NotaA4.h"
#include "reports/UntFuncoesGenericas_Relatorios.h"
#include "stock/EstMovImpressaoRegras.h"
#include "stock/gui/EstMov.h"

namespace {

using impmov::Escolha;

void avisoImp(const AvisoMovimento& a, QWidget* Foco = nullptr) {
  MostraMensagem(a.Texto, a.Titulo, a.Tipo, 0, clRed, 0, 0, Foco);
}

QStringList linhasImp(const QString& Texto) {
  QStringList r;
  for (QString l : Texto.split(QLatin1Char('\n'))) {
    l.remove(QLatin1Char('\r'));
    if (!l.trimmed().isEmpty()) r << l;
  }
  return r;
}

QString campoImp(TEstoqueSaida& T, const char* Nome) {
  TField* f = T.Arq->Venda.FindField(QString::fromLatin1(Nome));
  return f && T.Arq->Venda.Active() && !T.Arq->Venda.IsEmpty() ? f->AsString() : QString();
}

notamov::NotaMovimento notaImp(TEstoqueSaida& T, const QString& Listagem) {
  notamov::NotaMovimento n;
  n.Sessao = &T.Sessao();
  n.TextoTipo = T.Movimento.Tipo.Texto;
  n.CodigoTipo = T.Movimento.Tipo.CodigoTipo;
  n.TabelaMovimento = T.Movimento.Tipo.TabelaMovimento;
  n.TabelaDetalhe = T.Movimento.Tipo.TabelaDetalhe;
  n.Empresa = campoImp(T, "empresa");
  n.Numero = campoImp(T, "numero");
  n.CampoOrdemItens = T.Movimento.Lista.CampoOrdemItens;
  n.Listagem = Listagem;
  n.TituloDocumento = T.Movimento.Tipo.TituloDocumento;
  return n;
}

void notaA5Imp(TEstoqueSaida& T, const QString& Listagem, const QString& Modo, bool Letter) {
  const bool semEntradas = !T.Arq->RecPag.Active() || T.Arq->RecPag.IsEmpty();
  const AvisoMovimento p =
      impmov::PerguntaSemPagamento(T.Movimento.Tipo.Tipo, semEntradas, T.Sessao().Apelido(), Letter);
  if (!p.Vazio() && MostraMensagem(p.Texto, p.Titulo, p.Tipo, 0, clBlack, 0, 0) == u"NAO") Abort();
  Screen->SetCursor(crSQLWait);
  const auto entradas = notamov::EntradasDaTela(T.Arq->RecPag);
  std::unique_ptr<TNotaSimplesA5> nota =
      Letter ? notamov::MontaNotaA5Letter(notaImp(T, Listagem), entradas, T.Arq->Itens())
             : notamov::MontaNotaA5(notaImp(T, Listagem), entradas);
  Screen->SetCursor(crDefault);
  ImprimeVisualizaRelatorio(&T, nota->Relatorio.get(), nullptr, nullptr, nullptr, Modo);
}

// The related-unit and rental notes: always a preview.
void notaA4CaixaImp(TEstoqueSaida& T, const QString& Listagem, bool Locacao) {
  const notamov::NotaMovimento n = notaImp(T, Listagem);
  const auto entradas = notamov::EntradasDaTela(T.Arq->RecPag);
  std::shared_ptr<TCaixaSimplesA4> nota =
      Locacao ? notamov::MontaNotaLocacao(n, entradas) : notamov::MontaNotaUnidadeRelacionada(n, entradas);
  ExecutaFormularioFortes(nota, QStringLiteral("N"), QStringLiteral("V"), 1);
}

// The photo note: exported to the tablet folder as "t1t1", never printed.
void notaA4FotoImp(TEstoqueSaida& T, const QString& Listagem) {
  const bool semEntradas = !T.Arq->RecPag.Active() || T.Arq->RecPag.IsEmpty();
  const AvisoMovimento p =
      impmov::PerguntaSemPagamento(T.Movimento.Tipo.Tipo, semEntradas, T.Sessao().Apelido(), true);
  if (!p.Vazio() && MostraMensagem(p.Texto, p.Titulo, p.Tipo, 0, clBlack, 0, 0) == u"NAO") Abort();
  Screen->SetCursor(crSQLWait);
  auto nota = notamov::MontaNotaA4Foto(notaImp(T, Listagem), T.Att->text(), T.Arq->Itens());
  Screen->SetCursor(crDefault);
  ExecutaFormularioFortes(nota, QStringLiteral("N"), QStringLiteral("G"), 1, QStringLiteral("t1t1"));
}

void notaA4Imp(TEstoqueSaida& T, const QString& Listagem, const QString& Modo) {
  TField* preco = T.Arq->VendaDet.FindField(QStringLiteral("PRECOVENDA"));
  ImprimeNotaSimplesA4(T.Movimento.Tipo.Texto, Listagem, campoImp(T, "empresa"), campoImp(T, "numero"),
                       T.Sessao().Sistema(), T.Arq->Itens().expandedSQL(), T.Arq->RecPag.expandedSQL(), QString(),
                       QString(), T.Att->text(), T.Movimento.Tipo.TituloDocumento, Modo, QString(),
                       preco ? preco->DisplayFormat() : QString());
  Screen->SetCursor(crDefault);
}

// A raw print: told to the operator with a reprint offered while it fails.
void brutoImp(TEstoqueSaida& T, const QStringList& Linhas, bool PadraoDoPrograma, const QString& Nome) {
  for (;;) {
    TRAWPrinter impressora;
    if (PadraoDoPrograma) impressora.GetDefaultPrinterName();
    else impressora.PrinterName = PrintDos.PrinterName;
    impressora.DocumentTitle = Nome;
    QString erro;
    if (bobinamov::ImprimeBruto(impressora, Linhas, erro)) return;
    const QString r = MostraMensagem(T.Sessao().Apelido() + QStringLiteral(", a impressão \"") + Nome +
                                         QStringLiteral("\" não chegou à impressora (") + erro +
                                         QStringLiteral("). Deseja imprimir novamente ?"),
                                     QStringLiteral("Responda-me"), QStringLiteral("?"), 0, clRed, 0, 0);
    if (r != u"SIM") return;
  }
}

QString tituloCartaImp(const TEstoqueSaida& T) {
  const ConfiguracaoMovimento& c = T.Sessao().Config;
  switch (T.Movimento.Tipo.Tipo) {
    case TipoMovimento::OrdemServico: return c.TituloOrdemServico;
    case TipoMovimento::Orcamento: return c.TituloOrcamento;
    case TipoMovimento::PedidoCliente: return c.TituloPedido;
    default: return QString();
  }
}

void rolosImp(TEstoqueSaida& T, Escolha E, const QString& Nome) {
  const bool carta = E == Escolha::CartaRapido || E == Escolha::CartaRapidaComprimida;
  bobinamov::DocumentoBruto d = bobinamov::LeDocumentoBruto(
      T.Sessao().Rede(), T.Movimento.Tipo.TabelaMovimento, T.Movimento.Tipo.TabelaDetalhe, campoImp(T, "empresa"),
      campoImp(T, "numero"), T.Movimento.Lista.CampoOrdemItens,
      E == Escolha::CartaRapido            ? bobinamov::EntradasBruto::DoCliente
      : E == Escolha::CartaRapidaComprimida ? bobinamov::EntradasBruto::Todas
                                            : bobinamov::EntradasBruto::DaTela);
  const SessaoCaixa& b = T.Sessao().Base;
  d.Empresa = b.Config.LinhaEmpresa1;
  d.Endereco1 = b.Config.LinhaEmpresa2;
  d.Endereco2 = b.Config.LinhaEmpresa3;
  d.Simbolo = T.Sessao().Config.SimboloMoeda.isEmpty() ? QStringLiteral("R$") : T.Sessao().Config.SimboloMoeda;
  const MomentoServidor agora = AgoraServidor(T.Sessao().Rede());
  d.DataServidor = agora.DataTexto;
  d.Hora = agora.DataHoraTexto.mid(11);
  d.Titulo = carta ? tituloCartaImp(T) : T.Movimento.Tipo.TituloDocumento;
  QStringList linhas;
  switch (E) {
    case Escolha::Bobina10: linhas = bobinamov::LinhasBobina10(d); break;
    case Escolha::Bobina12: linhas = bobinamov::LinhasBobina12(d); break;
    case Escolha::CartaRapido: linhas = bobinamov::LinhasCartaRapido(d); break;
    default: linhas = bobinamov::LinhasCartaComprimida(d); break;
  }
  brutoImp(T, linhas, carta, Nome);
}

void expedicaoImp(TEstoqueSaida& T, bool Custodia) {
  TCaixaImpressao imp(T.Sessao().Base);
  const QString empresa = campoImp(T, "empresa"), numero = campoImp(T, "numero");
  const QString venda = impmov::VendaLigada(T.Sessao().Rede(), empresa, numero);
  TZQuery& itens = T.Arq->Itens();
  if (!Custodia) {
    const double qtde =
        impmov::QuantidadeExpedicao(T.Sessao().Rede(), T.Movimento.Tipo.TabelaDetalhe, empresa, numero);
    imp.ImpNotaExpedicao(T.Arq->Venda.expandedSQL(), itens.expandedSQL(), QStringLiteral("V"), qtde, 1, venda,
                         QString());
    return;
  }
  double qtde = 0, entregue = 0;
  itens.DisableControls();
  for (itens.First(); !itens.Eof(); itens.Next()) {
    if (TField* f = itens.FindField(QStringLiteral("Qtde"))) qtde += f->AsFloat();
    if (TField* f = itens.FindField(QStringLiteral("LucroPresumido"))) entregue += f->AsFloat();
  }
  itens.First();
  itens.EnableControls();
  const impmov::CustodiaDocumento c = impmov::Custodia(qtde, entregue, T.Sessao().Apelido());
  if (!c.Aviso.Vazio()) {
    avisoImp(c.Aviso);
    return;
  }
  if (!venda.isEmpty())
    imp.ImpNotaExpedicao(T.Arq->Venda.expandedSQL(), itens.expandedSQL(), QStringLiteral("V"), entregue, 1, venda,
                         QStringLiteral("Custódia"));
}

void reciboImp(TEstoqueSaida& T, const QString& Listagem, const QString& Modo) {
  const AvisoMovimento a = impmov::TestaRecibo(T.Sessao().Rede(), T.Movimento.Tipo.Tipo, campoImp(T, "cliente"),
                                               T.Sessao().Apelido());
  if (!a.Vazio()) {
    FocaCampo(T.DbgVenda, QStringLiteral("N"));
    avisoImp(a, T.DbgVenda);
    return;
  }
  notaA4Imp(T, Listagem, Modo);
}

void reciboCaixaImp(TEstoqueSaida& T, Escolha E, const QString& Listagem) {
  TCaixaImpressao imp(T.Sessao().Base);
  const QString cab = T.Movimento.Tipo.TabelaMovimento, det = T.Movimento.Tipo.TabelaDetalhe;
  const QString empresa = campoImp(T, "empresa"), numero = campoImp(T, "numero");
  switch (E) {
    case Escolha::NotaVendaRecibo:
      imp.NotaVenda(cab, det, empresa, VendaRecibo{numero, campoImp(T, "cliente"), campoImp(T, "vendedor")},
                    QStringLiteral("P"), &T, 0, Listagem, QStringLiteral("recpag"), T.Movimento.Tipo.Texto);
      break;
    case Escolha::Termica48:
      imp.TermicaBobina4200_48col_7pixs(T.Movimento.Tipo.Texto, cab, det, empresa, numero, QStringLiteral("recpag"),
                                        QString());
      break;
    case Escolha::Termica41:
      imp.TermicaBobina4200_41col_8pixs(T.Movimento.Tipo.Texto, cab, det, empresa, numero, QStringLiteral("recpag"));
      break;
    default:
      imp.BobinaComprovanteServico(numero, empresa);
      break;
  }
  imp.FormClose();
}

void montaListaImp(TEstoqueSaida& T) {
  const SessaoMovimento& s = T.Sessao();
  const QStringList lista = impmov::MontaListaImpressao(
      T.Movimento.Tipo.ChaveImpressao, linhasImp(s.Config.TipoImpressao), CatalogoTotalImpressao(),
      impmov::FormulariosUsuario(s.Rede()), s.Modulo(), T.Movimento.Tipo.Texto);
  for (const QString& e : lista) {
    auto* item = new QListWidgetItem(e, T.CbTipoListagem);
    if (!impmov::EscolhaDisponivel(impmov::EscolhaDoTexto(e))) {
      item->setFlags(item->flags() & ~Qt::ItemIsEnabled);
      item->setToolTip(QStringLiteral("Impressão ainda não disponível neste programa"));
    }
  }
  if (T.CbTipoListagem->count() > 0) T.CbTipoListagem->setCurrentRow(0);
  if (T.CbTipoListagem->property("kvImpressaoLigada").toBool()) return;
  T.CbTipoListagem->setProperty("kvImpressaoLigada", true);
  QObject::connect(T.CbTipoListagem, &QListWidget::itemDoubleClicked, &T,
                   kv::protegido([&T](QListWidgetItem*) { SigaImprimirClick(T, false); }));
  kv::Eventos(T.CbTipoListagem)->OnKeyDown = [&T](QObject*, int& Key, TShiftState) {
    if (Key == VK_RETURN) {
      Key = 0;
      SigaImprimirClick(T, false);
    } else if (Key == VK_ESCAPE) {
      Key = 0;
      SaidaImprimirClick(T);
    }
  };
}

void postaPendentes(TEstoqueSaida& T) {
  TZQuery& itens = T.Arq->Itens();
  if (itens.State() == dsInsert || itens.State() == dsEdit) {
    const TField* c = itens.FindField(QStringLiteral("Codigo"));
    const TField* d = itens.FindField(QStringLiteral("Descricao"));
    if ((c && !c->AsString().isEmpty()) || (d && !d->AsString().isEmpty())) itens.Post();
    else itens.Cancel();
  }
  if (T.Arq->Venda.State() == dsInsert || T.Arq->Venda.State() == dsEdit) T.Arq->Venda.Post();
}

}  // namespace

void PreviewGeralClick(TEstoqueSaida& T, bool BotaoImprimir) {
  if (!T.Arq->Venda.Active() || T.Arq->Venda.IsEmpty()) return;
  T.Arq->MontaDetalhe(T.Movimento.Lista.CampoOrdemItens);
  postaPendentes(T);
  if (T.CbTipoListagem->count() == 0) montaListaImp(T);
  T.Att->setText(impmov::AtencaoDoDocumento(T.Sessao().Rede(), T.Movimento.Tipo.Tipo, campoImp(T, "cliente")));
  T.EdCsll->setText(QStringLiteral("1,00"));
  T.EdPis->setText(QStringLiteral("0,65"));
  T.EdCofins->setText(QStringLiteral("3,00"));
  const int altura = impmov::AlturaPainelImpressao(T.CbTipoListagem->count(), T.PnAtencaode->height());
  T.PnImprimir->resize(T.PnImprimir->width(), std::min(altura + 90, std::max(T.height() - 20, 200)));
  const auto abre = [&T] {
    CentralizaPainel(T.PnImprimir, T.CbTipoListagem, T.width(), T.height(), true, QStringLiteral("N"));
  };
  if (!BotaoImprimir) {
    abre();
    return;
  }
  QStringList entradas;
  for (int i = 0; i < T.CbTipoListagem->count(); ++i) entradas << T.CbTipoListagem->item(i)->text();
  const impmov::EscolhaPadraoImpressao p = impmov::EscolhaPadrao(
      T.Sessao().Config.ImpressaoPadraoMovimento, entradas, T.Movimento.Tipo.Texto, T.Sessao().Apelido());
  if (p.Indice < 0) {
    MostraMensagem(p.Aviso.Texto, p.Aviso.Titulo, p.Aviso.Tipo, 0, clRed, 0, 0);
    abre();
    return;
  }
  T.CbTipoListagem->setCurrentRow(p.Indice);
  SigaImprimirClick(T, false);
}

void SigaImprimirClick(TEstoqueSaida& T, bool Imprimir) {
  QListWidgetItem* item = T.CbTipoListagem->currentItem();
  if (!item || !(item->flags() & Qt::ItemIsEnabled)) return;
  const QString escolha = item->text();
  const QString modo = Imprimir ? QStringLiteral("P") : QStringLiteral("V");
  const Escolha e = impmov::EscolhaDoTexto(escolha);
  if (!impmov::EscolhaDisponivel(e)) return;
  switch (e) {
    case Escolha::NotaExpedicao: expedicaoImp(T, false); break;
    case Escolha::NotaCustodia: expedicaoImp(T, true); break;
    case Escolha::NotaA5: notaA5Imp(T, escolha, modo, false); break;
    case Escolha::NotaA5Letter: notaA5Imp(T, escolha, modo, true); break;
    case Escolha::NotaA4: notaA4Imp(T, escolha, modo); break;
    case Escolha::NotaA4Foto: notaA4FotoImp(T, escolha); break;
    case Escolha::NotaLocacao: notaA4CaixaImp(T, escolha, true); break;
    case Escolha::NotaUnidadeRelacionada: notaA4CaixaImp(T, escolha, false); break;
    case Escolha::Recibo: reciboImp(T, escolha, modo); break;
    case Escolha::Bobina10:
    case Escolha::Bobina12:
    case Escolha::CartaRapido:
    case Escolha::CartaRapidaComprimida: rolosImp(T, e, escolha); break;
    case Escolha::NotaVendaRecibo:
    case Escolha::Termica48:
    case Escolha::Termica41:
    case Escolha::ComprovanteServico: reciboCaixaImp(T, e, escolha); break;
    default: break;
  }
}

void SaidaImprimirClick(TEstoqueSaida& T) {
  T.PnImprimir->setVisible(false);
  FocaCampo(T.DbgVenda, QStringLiteral("N"));
}

void InstalaImpressaoMovimento() {
  DefineAcaoMovimento(QStringLiteral("PreviewGeral"), [](TEstoqueSaida& T) { PreviewGeralClick(T, false); });
  DefineAcaoMovimento(QStringLiteral("BtImprimir"), [](TEstoqueSaida& T) { PreviewGeralClick(T, true); });
  DefineAcaoMovimento(QStringLiteral("BtSigaImprimir"), [](TEstoqueSaida& T) { SigaImprimirClick(T, false); });
  DefineAcaoMovimento(QStringLiteral("BtPrint"), [](TEstoqueSaida& T) { SigaImprimirClick(T, true); });
  DefineAcaoMovimento(QStringLiteral("BtSaidaImprimir"), [](TEstoqueSaida& T) { SaidaImprimirClick(T); });
  DefineAcaoMovimento(QStringLiteral("Btx1"), [](TEstoqueSaida& T) { SaidaImprimirClick(T); });
}
