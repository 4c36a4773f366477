#include "reports/EstMovNotas.h"

#include <QRegularExpression>

#include "common/UntFuncoesGenericas_Financeiro.h"
#include "common/UntFuncoesGenericas_Impressao.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvBancoQuery.h"
#include "platform/KvSysUtils.h"
#include "reports/EstSai01.h"

namespace {

QString dataNota(const TField* f) {
  if (!f || f->IsNull()) return QString();
  const QDate d = DateToQDate(f->AsDateTime());
  return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

// A column name of the screen's grid, else the record.
QString ordemNota(const QString& Campo) {
  static const QRegularExpression coluna(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
  return coluna.match(Campo).hasMatch() ? Campo : QStringLiteral("recno");
}

}  // namespace

namespace notamov {

QList<impmov::EntradaNota> EntradasDaTela(TDataSet& RecPag) {
  QList<impmov::EntradaNota> r;
  if (!RecPag.Active()) return r;
  auto s = [&RecPag](const char* c) {
    TField* f = RecPag.FindField(QString::fromLatin1(c));
    return f ? f->AsString() : QString();
  };
  auto v = [&RecPag](const char* c) {
    TField* f = RecPag.FindField(QString::fromLatin1(c));
    return f ? f->AsFloat() : 0.0;
  };
  for (RecPag.First(); !RecPag.Eof(); RecPag.Next()) {
    impmov::EntradaNota e;
    e.Empresa = s("empresa");
    e.Documento = s("documento");
    e.Tipo = s("tipo").toInt();
    e.Vencimento = dataNota(RecPag.FindField(QStringLiteral("datavencimento")));
    e.Pagamento = dataNota(RecPag.FindField(QStringLiteral("datapagamento")));
    e.Forma = s("formapagamento");
    e.NumeroDocumento = s("numerodocumento");
    const QString recno = s("recno");
    e.Previsto = ValorComTaxaAdministracao(e.Forma, QString(), recno, QStringLiteral("recpag"), v("valorprevisto"));
    e.Real = v("valorreal");
    if (e.Real > 0)
      e.Pago = e.Forma.contains(QStringLiteral("CARTÃO"))
                   ? e.Previsto
                   : Currency(ValorComTaxaAdministracao(e.Forma, QString(), recno, QStringLiteral("recpag"),
                                                        v("valorreal")));
    r << e;
  }
  RecPag.First();
  return r;
}

std::unique_ptr<TNotaSimplesA5> MontaNotaA5(const NotaMovimento& N, const QList<impmov::EntradaNota>& Entradas) {
  const SessaoMovimento& S = *N.Sessao;
  TZConnection* rede = S.Rede();
  auto nota = std::make_unique<TNotaSimplesA5>();
  TNotaSimplesA5& f = *nota;
  f.Monta(S.Config.SimboloMoeda.isEmpty() ? QStringLiteral("R$") : S.Config.SimboloMoeda,
          S.Base.Config.titulovendedor, S.Base.Config.pais, S.Config.AngolaNif);

  const ParametrosSql chave{{QStringLiteral("empresa"), N.Empresa}, {QStringLiteral("numero"), N.Numero}};
  TZQuery cab(rede);
  AbreConsultaParametros(&cab, rede,
                         QStringLiteral("select * from ") + N.TabelaMovimento +
                             QStringLiteral(" where empresa=:empresa and numero=:numero limit 1"),
                         chave);
  cab.First();
  auto h = [&cab](const char* c) {
    TField* x = cab.FindField(QString::fromLatin1(c));
    return x && !cab.IsEmpty() ? x->AsString() : QString();
  };
  auto hv = [&cab](const char* c) {
    TField* x = cab.FindField(QString::fromLatin1(c));
    return x && !cab.IsEmpty() ? x->AsFloat() : 0.0;
  };
  const QString cliente = h("cliente"), nf = h("nf"), observacao = h("observacao");

  // The items: not removed, of the document's workstation (or none).
  ParametrosSql pi = chave;
  pi.append({QStringLiteral("maquina"), h("maquina")});
  f.Itens.SetConnection(rede);
  AbreConsultaParametros(&f.Itens, rede,
                         QStringLiteral("select * from ") + N.TabelaDetalhe +
                             QStringLiteral(" where numero=:numero and (maquina=:maquina or maquina='' or maquina is "
                                            "null) and tipo<>'R' and empresa=:empresa order by ") +
                             ordemNota(N.CampoOrdemItens),
                         pi);

  // Company heading.
  ControlesCabecalho qr;
  qr.Nome = f.EmpresaVenda;
  qr.Dados = f.QrDados;
  qr.Mensagem = f.QrMensagem;
  qr.Figura = f.Imagem;
  CabecalhoEmpresa(N.Empresa, {}, qr);

  // Counterpart.
  const TipoMovimento tipo = TipoDoTexto(N.TextoTipo).Tipo;
  QString tabela = QStringLiteral("cliente");
  if (!impmov::LadoClienteNota(N.TextoTipo)) {
    tabela = QStringLiteral("fornec");
  } else if (tipo == TipoMovimento::Orcamento) {
    TZQuery pot(rede);
    AbreConsultaParametros(&pot, rede, QStringLiteral("select recno from clipot where fantasia=:fantasia limit 1"),
                           {{QStringLiteral("fantasia"), cliente}});
    if (!pot.IsEmpty()) tabela = QStringLiteral("clipot");
  }
  if (tipo == TipoMovimento::PedidoCliente && !S.Config.pedidoimprimeemissao)
    f.DataHoraVendaX->Visible = f.LbEmissao->Visible = false;
  TZQuery cp(rede);
  AbreConsultaParametros(&cp, rede, QStringLiteral("select * from ") + tabela +
                                        QStringLiteral(" where fantasia=:fantasia limit 1"),
                         {{QStringLiteral("fantasia"), cliente}});
  cp.First();
  auto c = [&cp](const char* col) {
    TField* x = cp.FindField(QString::fromLatin1(col));
    return x && !cp.IsEmpty() ? x->AsString() : QString();
  };
  const bool semPreco = N.Listagem == u"Nota Simples A5 sem Preço";
  f.Nome->Caption = semPreco ? c("fantasia") : c("nome");
  f.QrInscricaoEstadual->Caption = c("inscricaoestadual");
  f.CEP->Caption = c("cep");
  f.FoneComercial->Caption = c("fonecomercial");
  if (!cp.IsEmpty()) {
    QString endereco = c("endereco") + QLatin1Char(',') + c("numero") + QStringLiteral(" - ") + c("bairro") +
                       QStringLiteral(" - ") + c("cidade");
    if (tabela != u"fornec") endereco += QLatin1Char(' ') + c("referencia");
    f.QrEndereco->Lines << endereco;
  }
  if (tabela == u"fornec") f.CpfCnpj->Caption = c("cgc");
  else f.CpfCnpj->Caption = TextoParaInteiro(SoNumeros(c("cpf"), 15)) > 0 ? c("cpf") : c("cgc");

  // Dates and document.
  f.DataVendaX->Caption = dataNota(cab.FindField(QStringLiteral("data")));
  const MomentoServidor agora = AgoraServidor(rede);
  f.DataHoraVendaX->Caption = agora.DataTexto + QLatin1Char(' ') + agora.HoraTexto;
  f.Numero->Caption = N.Numero;
  f.NF->Caption = nf;
  f.QrVendedor->Caption = h("vendedor");

  // Totals.
  TZQuery somas(rede);
  AbreConsultaParametros(&somas, rede,
                         QStringLiteral("select coalesce(sum(vldesconto),0),coalesce(sum(vlacrescimo),0) from ") +
                             N.TabelaDetalhe +
                             QStringLiteral(" where tipo<>'D' and numero=:numero and empresa=:empresa"),
                         chave);
  somas.First();
  const impmov::TotaisNota t =
      impmov::TotaisNotaA5(hv("total"), hv("descontototal"), hv("acrescimototal"),
                           somas.IsEmpty() ? 0.0 : somas.Fields(0)->AsFloat(),
                           somas.IsEmpty() ? 0.0 : somas.Fields(1)->AsFloat());
  f.Soma->Caption = impmov::NumeroNota(t.Soma);
  f.TotDesconto->Caption = impmov::NumeroNota(t.Outros);
  f.TotDesconto->Visible = f.LbOutrosDescontos->Visible = t.OutrosVisivel;
  if (t.Acrescimo) f.LbOutrosDescontos->Caption = QStringLiteral("Acréscimo:");
  f.TotLiquido->Caption = impmov::NumeroNota(t.Liquido);

  // Payment lines and observation.
  int contador = 1;
  if (!semPreco)
    f.QRMemo1->Lines = impmov::LinhasPagamentoA5(Entradas, N.Empresa, N.Numero, nf, h("tipo"),
                                                 S.Config.SimboloMoeda.isEmpty() ? QStringLiteral("R$")
                                                                                 : S.Config.SimboloMoeda,
                                                 contador);
  if (!observacao.isEmpty() || !f.QRMemo1->Lines.isEmpty()) {
    const int m = observacao.isEmpty() ? 0 : static_cast<int>(observacao.split(QLatin1Char('\n')).size());
    f.QRMemo1->Height = impmov::AlturaMemoA5(contador, m);
    f.Rodape->Height = f.QRMemo1->Top + f.QRMemo1->Height + f.AlturaMemoShape + 15 - 44;
    if (!observacao.isEmpty()) f.QRMemo1->Lines << observacao;
  }

  if (semPreco) {
    for (TRLElement* e : std::initializer_list<TRLElement*>{f.QrPrecoVenda, f.QrTotal, f.Soma, f.TotDesconto,
                                                            f.TotLiquido, f.LbTotal, f.LbOutrosDescontos,
                                                            f.LbTotalPagar, f.LbLinha, f.LbAcres, f.LbPreco})
      e->Visible = false;
    f.LbData->Caption = QStringLiteral("Entrega");
    f.QrVisto->Caption = QStringLiteral("Volume");
    f.LbPagar->Caption = QStringLiteral("Visto");
    f.LbDesconto->Width = 70;
    f.LbDesconto->Caption = QStringLiteral("Produzido");
  }

  const QString titulo = impmov::TituloNotaA5(N.TextoTipo, false, S.Config);
  if (!titulo.isEmpty()) f.QrTipoNota->Caption = titulo;
  return nota;
}

}  // namespace notamov
