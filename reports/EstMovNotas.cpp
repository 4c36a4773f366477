/*
 * Turns a movement document into the printable A5 and A4 note forms. EntradasDaTela first copies
 * the screen's payments into plain values, which the A5, related-unit and rental builders take as
 * an argument. Each builder reads the header by company and number, opens the form's item query,
 * looks up the other party by trade name and fills the captions. The A5 pair share montaA5, and
 * the related-unit and rental notes share notaA4Caixa and differ in what they set afterwards. The
 * A5 Letter and photo notes print from a work table of the workstation, which they empty and
 * refill on every call.
 */
#include "reports/EstMovNotas.h"

#include <QRegularExpression>

#include "common/UntFuncoesGenericas_Financeiro.h"
#include "common/UntFuncoesGenericas_Impressao.h"
#include "common/core/Dinheiro.h"
#include "common/core/LinhaDaEmpresa.h"
#include "common/core/EntradasDoDocumento.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "db/GenericoDb.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvArquivos.h"
#include "platform/KvBancoQuery.h"
#include "platform/KvSysUtils.h"
#include "reports/EstSai01.h"
#include "reports/EstSai06.h"
#include "stock/EstMovRegras.h"
#include "stock/EstMovSessao.h"
#include "stock/UntFuncoesEstoque.h"

namespace {

// A missing column, a null and an invalid date all give an empty text, so callers can pass
// FindField's result straight in.
QString dataNota(const TField* f) {
  if (!f || f->IsNull()) return QString();
  const QDate d = DateToQDate(f->AsDateTime());
  return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

// A column name of the screen's grid, else the record.
QString ordemNota(const QString& Campo) {
  // The name is pasted into the SQL, since a column in "order by" cannot be a bound value. "qtde"
  // passes; an empty text, "qtde desc" or "d.qtde" does not match and the order falls back to
  // recno.
  static const QRegularExpression coluna(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
  return coluna.match(Campo).hasMatch() ? Campo : QStringLiteral("recno");
}

}  // namespace

namespace notamov {

// Walks the screen's own dataset, so the cursor moves during the call and ends on the first row,
// not on the one the user had selected. A closed dataset gives an empty list.
QList<impmov::EntradaNota> EntradasDaTela(TZConnection* Rede, TDataSet& RecPag) {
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
    // The freight payable is the shop's debt to the carrier: no payment of the
    // customer's on the note.
    if (EntradaDeFrete(s("documento"))) continue;
    impmov::EntradaNota e;
    e.Empresa = s("empresa");
    e.Documento = s("documento");
    // A text that is no number becomes type 0.
    e.Tipo = s("tipo").toInt();
    e.Vencimento = dataNota(RecPag.FindField(QStringLiteral("datavencimento")));
    e.Pagamento = dataNota(RecPag.FindField(QStringLiteral("datapagamento")));
    e.Forma = s("formapagamento");
    e.NumeroDocumento = s("numerodocumento");
    const QString recno = s("recno");
    // The grossed-up amounts at the cent once, as the receipt gives them (1,24
    // at 3,5 % is 1,28, not 1,2850 at the fourth place and then 1,29).
    const auto bruto = [&](const char* coluna) {
      // The lambda reads e.Forma when it is called, so the form of payment has to be set before
      // the first use of bruto; earlier, the fee would be looked up for an empty form.
      return DinheiroDoCalculo(ValorComTaxaAdministracao(e.Forma, Rede, recno, QStringLiteral("recpag"), v(coluna)));
    };
    e.Previsto = bruto("valorprevisto");
    // Real stays as stored, without the fee. The grossed-up figure goes to RealBruto, and only
    // when something was received.
    e.Real = v("valorreal");
    if (e.Real > 0) e.RealBruto = bruto("valorreal");
    // Once anything has been received, a card entry counts as paid in full. With 100 planned and
    // 60 received, a card gives the planned 100 and any other form the 60, both after the fee.
    // With nothing received Pago is left untouched. The match is case-sensitive.
    if (e.Real > 0) e.Pago = e.Forma.contains(QStringLiteral("CARTÃO")) ? e.Previsto : e.RealBruto;
    r << e;
  }
  RecPag.First();
  return r;
}

namespace {

// The A5 Letter note's items: the screen's item list as it is open, removed
// rows left out, copied into the workstation's item work table (with the
// product's location after the description when the shop asks for it); the
// form's item query opened on that table.
void copiaItensA5Letter(TNotaSimplesA5& f, const SessaoMovimento& S, const QString& Empresa, TDataSet& Itens) {
  // Every statement on the work table below uses this one connection. Mixing in the network
  // connection would look for the table in another place whenever the two differ.
  TZConnection* tmp = S.Tmp() ? S.Tmp() : S.Rede();
  const QString tabela = S.TabelaMaquina(QStringLiteral("tempvendadet"));
  TZQuery existe(tmp);
  // Selects no rows: the query only tests whether the table can be opened. When it cannot, the
  // table is created, provided GenericoDb exists.
  if (!AbreConsultaParametros(&existe, tmp, QStringLiteral("select * from ") + tabela + QStringLiteral(" limit 0"),
                              {}) &&
      GenericoDb)
    GenericoDb->CriaTmpVendaDet(nullptr, tmp);
  // The table is reused from one print to the next, so the rows of the previous note have to go
  // before the new ones come in.
  ExecutaSqlLancamento(QStringLiteral("delete from ") + tabela, {}, tmp);
  auto s = [&Itens](const char* c) {
    TField* x = Itens.FindField(QString::fromLatin1(c));
    return x ? x->AsString() : QString();
  };
  auto v = [&Itens](const char* c) {
    TField* x = Itens.FindField(QString::fromLatin1(c));
    return x ? x->AsFloat() : 0.0;
  };
  TZQuery local(S.Rede());
  if (Itens.Active())
    for (Itens.First(); !Itens.Eof(); Itens.Next()) {
      if (s("tipo") == u"R") continue;
      QString detalhada = s("detalhada");
      if (S.Config.notaa5letterlocalizacao) {
        // The location is looked up under the item's own company, or the document's when the item
        // names none. An item "Parafuso" kept at "A3" prints as "Parafuso (A3)"; a blank location
        // adds nothing, not even the brackets.
        AbreConsultaParametros(&local, S.Rede(),
                               QStringLiteral("select localizacao from estoque where codigo=:codigo and "
                                              "empresa=:empresa limit 1"),
                               {{QStringLiteral("codigo"), s("codigo")},
                                {QStringLiteral("empresa"), s("empresa").isEmpty() ? Empresa : s("empresa")}});
        const QString l = local.IsEmpty() ? QString() : local.Fields(0)->AsString().trimmed();
        if (!l.isEmpty()) detalhada += QStringLiteral(" (") + l + QLatin1Char(')');
      }
      ExecutaSqlLancamento(
          QStringLiteral("insert into ") + tabela +
              QStringLiteral(" (numero,codigo,unidade,desconto,vldesconto,acrescimo,vlacrescimo,codigofornecedor,"
                             "detalhada,qtde,precovenda,total) values (:numero,:codigo,:unidade,:desconto,"
                             ":vldesconto,:acrescimo,:vlacrescimo,:codigofornecedor,:detalhada,:qtde,:precovenda,"
                             ":total)"),
          {{QStringLiteral("numero"), s("numero")},
           {QStringLiteral("codigo"), s("codigo")},
           {QStringLiteral("unidade"), s("unidade")},
           {QStringLiteral("desconto"), v("desconto")},
           {QStringLiteral("vldesconto"), v("vldesconto")},
           {QStringLiteral("acrescimo"), v("acrescimo")},
           {QStringLiteral("vlacrescimo"), v("vlacrescimo")},
           {QStringLiteral("codigofornecedor"), s("codigofornecedor")},
           {QStringLiteral("detalhada"), detalhada},
           {QStringLiteral("qtde"), v("qtde")},
           {QStringLiteral("precovenda"), v("precovenda")},
           {QStringLiteral("total"), v("total")}},
          tmp);
    }
  // The loop leaves the screen's list at its end, so it is put back on the first row.
  if (Itens.Active()) Itens.First();
  // Opened after the inserts, so that the result holds the rows just copied.
  f.Itens.SetConnection(tmp);
  AbreConsultaParametros(&f.Itens, tmp, QStringLiteral("select * from ") + tabela + QStringLiteral(" order by recno"),
                         {});
}

// Builds both A5 notes; a non-null ItensLetter selects the Letter variant, which takes its items
// from that dataset instead of the stored detail table. The steps run as heading, items, party,
// totals, memo, and the price-less changes come near the end because they undo settings made
// before them. N.Sessao must not be null.
std::unique_ptr<TNotaSimplesA5> montaA5(const NotaMovimento& N, const QList<impmov::EntradaNota>& Entradas,
                                        TDataSet* ItensLetter) {
  const bool letter = ItensLetter != nullptr;
  const SessaoMovimento& S = *N.Sessao;
  TZConnection* rede = S.Rede();
  auto nota = std::make_unique<TNotaSimplesA5>();
  TNotaSimplesA5& f = *nota;
  // Kept before Monta is given the configured seller title, so the Letter variant can put the
  // form's own caption back.
  const QString vendedorForm = f.LbVendedor->Caption;
  // The Letter variant passes an empty country, and its two changes for Angola are made by hand
  // below. An empty currency symbol becomes R$.
  f.Monta(S.Config.SimboloMoeda.isEmpty() ? QStringLiteral("R$") : S.Config.SimboloMoeda,
          S.Base.Config.titulovendedor, letter ? QString() : S.Base.Config.pais, S.Config.AngolaNif);
  if (letter) {
    // The Letter form keeps its seller caption, has no surcharge column, and its
    // country adaptation only changes the CEP and hides the state registration.
    f.LbVendedor->Caption = vendedorForm;
    f.LbAcres->Visible = f.QrAcrescimo->Visible = false;
    f.LbEmissao->Caption = QStringLiteral("Emissão:");
    f.Relatorio->PageSetup.PaperSize = fpLetter;
    f.Relatorio->Title = QStringLiteral("Nota Simples A5 Letter");
    if (S.Base.Config.pais.compare(QStringLiteral("ANGOLA"), Qt::CaseInsensitive) == 0) {
      f.LbCep->Caption = QStringLiteral("C.P.");
      f.LbInscricaoEstadual->Visible = f.QrInscricaoEstadual->Visible = false;
    }
  }

  const ParametrosSql chave{{QStringLiteral("empresa"), N.Empresa}, {QStringLiteral("numero"), N.Numero}};
  TZQuery cab(rede);
  AbreConsultaParametros(&cab, rede,
                         QStringLiteral("select * from ") + N.TabelaMovimento +
                             QStringLiteral(" where empresa=:empresa and numero=:numero limit 1"),
                         chave);
  cab.First();
  // These two readers give an empty text or 0 when the header is not found or lacks the column, so
  // the note is still built, with blanks.
  auto h = [&cab](const char* c) {
    TField* x = cab.FindField(QString::fromLatin1(c));
    return x && !cab.IsEmpty() ? x->AsString() : QString();
  };
  auto hv = [&cab](const char* c) {
    TField* x = cab.FindField(QString::fromLatin1(c));
    return x && !cab.IsEmpty() ? x->AsFloat() : 0.0;
  };
  const QString cliente = h("cliente"), nf = h("nf"), observacao = h("observacao");

  // The items: not removed, of the document's workstation (or none); the
  // Letter note's from the work table it copied them to.
  if (letter) {
    copiaItensA5Letter(f, S, N.Empresa, *ItensLetter);
  } else {
    // A copy, because maquina belongs to this query alone and chave is used again for the totals.
    ParametrosSql pi = chave;
    pi.append({QStringLiteral("maquina"), h("maquina")});
    f.Itens.SetConnection(rede);
    AbreConsultaParametros(&f.Itens, rede,
                           QStringLiteral("select * from ") + N.TabelaDetalhe +
                               QStringLiteral(" where numero=:numero and (maquina=:maquina or maquina='' or maquina is "
                                              "null) and tipo<>'R' and empresa=:empresa order by ") +
                               ordemNota(N.CampoOrdemItens),
                           pi);
  }

  // Company heading.
  ControlesCabecalho qr;
  qr.Nome = f.EmpresaVenda;
  qr.Dados = f.QrDados;
  qr.Mensagem = f.QrMensagem;
  qr.Figura = f.Imagem;
  CabecalhoEmpresa(N.Sessao ? SessaoProgramaDoCaixa(N.Sessao->Base) : SessaoDoPrograma(), N.Empresa, {}, qr);

  // Counterpart.
  const TipoMovimento tipo = TipoDoTexto(N.TextoTipo).Tipo;
  // Three tables can hold the other party: fornec for types outside the customer side, clipot for
  // a quotation whose client is a prospect, and cliente for the rest. The choice also steers the
  // address and the tax number further down.
  QString tabela = QStringLiteral("cliente");
  if (!impmov::LadoClienteNota(N.TextoTipo)) {
    tabela = QStringLiteral("fornec");
  } else if (tipo == TipoMovimento::Orcamento) {
    TZQuery pot(rede);
    AbreConsultaParametros(&pot, rede, ProspectoDoDocumentoSql(),
                           {{QStringLiteral("fantasia"), cliente}, {QStringLiteral("empresa"), N.Empresa}});
    // The prospect query answers with 1 in its first column when the name is to be read from
    // clipot; no row, or any other value, keeps cliente.
    if (!pot.IsEmpty() && pot.Fields(0)->AsInteger() == 1) tabela = QStringLiteral("clipot");
  }
  // On a customer order the issue time shows only when the setting asks for it. The caption is
  // still filled later, which does not make it visible again.
  if (tipo == TipoMovimento::PedidoCliente && !S.Config.pedidoimprimeemissao)
    f.DataHoraVendaX->Visible = f.LbEmissao->Visible = false;
  TZQuery cp(rede);
  // A customer, supplier or prospect of the document's company comes first,
  // else the first entered of the name (another shop's party may bear it too).
  AbreConsultaParametros(&cp, rede,
                         QStringLiteral("select * from ") + tabela + QStringLiteral(" where fantasia=:fantasia") +
                             EmpresaPrimeiroSql(),
                         {{QStringLiteral("fantasia"), cliente}, {QStringLiteral("empresa"), N.Empresa}});
  cp.First();
  auto c = [&cp](const char* col) {
    TField* x = cp.FindField(QString::fromLatin1(col));
    return x && !cp.IsEmpty() ? x->AsString() : QString();
  };
  const bool semPreco = N.Listagem == u"Nota Simples A5 sem Preço";
  // The price-less note names the party by its trade name, the others by the full name.
  f.Nome->Caption = semPreco ? c("fantasia") : c("nome");
  f.QrInscricaoEstadual->Caption = c("inscricaoestadual");
  f.CEP->Caption = c("cep");
  f.FoneComercial->Caption = c("fonecomercial");
  // Without a party row the address is left out, since its fixed separators would print alone. A
  // found one reads like "Rua A,10 - Centro - Recife", followed by the reference unless it is a
  // supplier. The Letter note prints no address for a prospect.
  if (!cp.IsEmpty() && !(letter && tabela == u"clipot")) {
    QString endereco = c("endereco") + QLatin1Char(',') + c("numero") + QStringLiteral(" - ") + c("bairro") +
                       QStringLiteral(" - ") + c("cidade");
    if (tabela != u"fornec") endereco += QLatin1Char(' ') + c("referencia");
    f.QrEndereco->Lines << endereco;
  }
  // A supplier shows its CGC. Anyone else shows the CPF if its digits read as a number above 0, so
  // a blank or a zero-filled 000.000.000-00 gives way to the CGC.
  if (tabela == u"fornec") f.CpfCnpj->Caption = c("cgc");
  else f.CpfCnpj->Caption = InteiroDoTexto(SoNumeros(c("cpf"), 15)).value_or(0) > 0 ? c("cpf") : c("cgc");

  // Dates and document.
  f.DataVendaX->Caption = dataNota(cab.FindField(QStringLiteral("data")));
  const MomentoServidor agora = AgoraServidor(rede);
  // The time of printing by the server's clock, unlike DataVendaX, which is the document's stored
  // date.
  f.DataHoraVendaX->Caption = agora.DataTexto + QLatin1Char(' ') + agora.HoraTexto;
  f.Numero->Caption = N.Numero;
  f.NF->Caption = nf;
  f.QrVendedor->Caption = h("vendedor");

  // Totals.
  // The items' own discounts and surcharges: a removed item ("R") counts in no
  // total, nor an item given back at the till, stored with its sale as "X" (or
  // "D", except in a pre-order, whose every item carries its code "D"). Each
  // line counts its whole discount (a consigned line's is of each unit).
  TZQuery somas(rede);
  // Again a copy of the key, with the document's kind code added; the SQL compares that code with
  // "D" to decide whether lines of type D count.
  ParametrosSql somaChave = chave;
  somaChave.append({QStringLiteral("codigotipo"), N.CodigoTipo});
  AbreConsultaParametros(&somas, rede,
                         QStringLiteral("select coalesce(sum(") + SqlDescontoDaLinha() +
                             QStringLiteral("),0),coalesce(sum(vlacrescimo),0) from ") +
                             N.TabelaDetalhe +
                             QStringLiteral(" where coalesce(tipo,'') not in ('R','X') and (coalesce(tipo,'')<>'D' "
                                            "or :codigotipo='D') and numero=:numero and empresa=:empresa"),
                         somaChave);
  somas.First();
  // Joins the header's total, discount and surcharge with the sums taken from the items. The
  // aggregate query is tested for emptiness, so a failed read counts as two zeros.
  const impmov::TotaisNota t =
      impmov::TotaisNotaA5(hv("total"), hv("descontototal"), hv("acrescimototal"),
                           somas.IsEmpty() ? 0.0 : somas.Fields(0)->AsFloat(),
                           somas.IsEmpty() ? 0.0 : somas.Fields(1)->AsFloat());
  f.Soma->Caption = impmov::NumeroNota(t.Soma);
  f.TotDesconto->Caption = impmov::NumeroNota(t.Outros);
  f.TotDesconto->Visible = f.LbOutrosDescontos->Visible = t.OutrosVisivel;
  // One line of the form serves both cases: it is relabelled when the totals report a surcharge
  // rather than a discount.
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
    // Counts the observation's lines: "a\nb" gives 2. An empty text has to be tested apart,
    // because splitting it still gives one piece and would add a line to the height.
    const int m = observacao.isEmpty() ? 0 : static_cast<int>(observacao.split(QLatin1Char('\n')).size());
    f.QRMemo1->Height = impmov::AlturaMemoA5(contador, m);
    // The footer follows the memo, so the memo's height has to be set first. With Top 60, height
    // 50 and AlturaMemoShape 0 it becomes 60 + 50 + 0 + 15 - 44 = 81.
    f.Rodape->Height = f.QRMemo1->Top + f.QRMemo1->Height + f.AlturaMemoShape + 15 - 44;
    // Added after the payment lines, whose assignment to Lines would otherwise replace it. Its
    // lines are already counted in the height through m.
    if (!observacao.isEmpty()) f.QRMemo1->Lines << observacao;
  }

  // Has to follow the totals: they set TotDesconto and its label visible whenever there is a
  // discount to show, which would bring them back onto a note without prices. The labels left over
  // get new captions for delivery, volume, signature and quantity produced.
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

  const QString titulo = impmov::TituloNotaA5(N.TextoTipo, letter, S.Config);
  // An empty title leaves the caption the form already has.
  if (!titulo.isEmpty()) f.QrTipoNota->Caption = titulo;
  return nota;
}

}  // namespace

// The null dataset selects the plain A5 form, with its items read from the stored detail table.
std::unique_ptr<TNotaSimplesA5> MontaNotaA5(const NotaMovimento& N, const QList<impmov::EntradaNota>& Entradas) {
  return montaA5(N, Entradas, nullptr);
}

// Itens is the screen's live list: it is walked while the note is built and left on its first row.
// The note keeps no pointer to it, as its items are copied.
std::unique_ptr<TNotaSimplesA5> MontaNotaA5Letter(const NotaMovimento& N, const QList<impmov::EntradaNota>& Entradas,
                                                  TDataSet& Itens) {
  return montaA5(N, Entradas, &Itens);
}

namespace {

// What the related-unit and rental notes share: header, items, customer,
// heading, payment lines, observation, totals.
std::shared_ptr<TCaixaSimplesA4> notaA4Caixa(const NotaMovimento& N, const QList<impmov::EntradaNota>& Entradas,
                                            bool Locacao) {
  const SessaoMovimento& S = *N.Sessao;
  TZConnection* rede = S.Rede();
  auto nota = std::make_shared<TCaixaSimplesA4>(rede);
  TCaixaSimplesA4& f = *nota;
  for (TZQuery* q : {&f.VendaX, &f.VendaDetX, &f.Cliente}) q->SetConnection(rede);
  const ParametrosSql chave{{QStringLiteral("empresa"), N.Empresa}, {QStringLiteral("numero"), N.Numero}};
  // A rental is read from the sale tables whatever tables N names; the related-unit note uses
  // those of N.
  const QString cabecalho = Locacao ? QStringLiteral("venda") : N.TabelaMovimento;
  const QString detalhe = Locacao ? QStringLiteral("vendadet") : N.TabelaDetalhe;
  // The related-unit note takes the document's header by its workstation too (a
  // header without one matches an empty workstation).
  ParametrosSql chaveCabecalho = chave;
  QString ondeCabecalho = QStringLiteral(" where empresa=:empresa and numero=:numero");
  if (!Locacao) {
    ondeCabecalho += QStringLiteral(" and coalesce(maquina,'')=:maquina");
    chaveCabecalho.append({QStringLiteral("maquina"), N.Maquina});
  }
  AbreConsultaParametros(&f.VendaX, rede,
                         QStringLiteral("select * from ") + cabecalho + ondeCabecalho + QStringLiteral(" limit 1"),
                         chaveCabecalho);
  f.VendaX.First();
  // Like the readers of the A5 note, these give an empty text or 0 when the header is not found,
  // and the form is filled with blanks and zeros.
  auto h = [&f](const char* c) {
    TField* x = f.VendaX.FindField(QString::fromLatin1(c));
    return x && !f.VendaX.IsEmpty() ? x->AsString() : QString();
  };
  auto hv = [&f](const char* c) {
    TField* x = f.VendaX.FindField(QString::fromLatin1(c));
    return x && !f.VendaX.IsEmpty() ? x->AsFloat() : 0.0;
  };
  f.QrNumero->Caption = N.Numero;
  // The rental days as the item grid counts them.
  const QString dias = Locacao ? u',' + SqlDiasDeLocacao() + QStringLiteral(" as dias") : QString();
  AbreConsultaParametros(&f.VendaDetX, rede,
                         QStringLiteral("select *") + dias + QStringLiteral(" from ") + detalhe +
                             QStringLiteral(" where numero=:numero and empresa=:empresa") +
                             (Locacao ? QString() : QStringLiteral(" and tipo<>'R'")) +
                             QStringLiteral(" order by ") + ordemNota(N.CampoOrdemItens),
                         chave);
  // The customer of the document's company, else the first entered of the name.
  AbreConsultaParametros(&f.Cliente, rede,
                         QStringLiteral("select * from cliente where fantasia=:fantasia") + EmpresaPrimeiroSql(),
                         {{QStringLiteral("fantasia"), h("cliente")}, {QStringLiteral("empresa"), N.Empresa}});
  f.Cliente.First();
  // The goods of the sale: a line given back in an exchange ("X", or "[Troca]"
  // in its text) prints, but the customer takes none of it away.
  double qtde = 0;
  // This walks the very query the form prints from, hence the First after the loop. With a line of
  // 3 and a returned line of 1 the quantity is 3, though both lines print.
  for (f.VendaDetX.First(); !f.VendaDetX.Eof(); f.VendaDetX.Next()) {
    TField* tipo = f.VendaDetX.FindField(QStringLiteral("tipo"));
    TField* texto = f.VendaDetX.FindField(QStringLiteral("detalhada"));
    if ((tipo && tipo->AsString() == u"X") || (texto && texto->AsString().contains(QLatin1String("[Troca]"))))
      continue;
    qtde += f.VendaDetX.FieldByName(QStringLiteral("qtde"))->AsFloat();
  }
  f.VendaDetX.First();
  auto c = [&f](const char* col) {
    TField* x = f.Cliente.FindField(QString::fromLatin1(col));
    return x && !f.Cliente.IsEmpty() ? x->AsString() : QString();
  };
  // The same test as on the A5 note: a CPF whose digits do not read above 0 gives way to the CGC.
  f.CpfCnpj->Caption = InteiroDoTexto(SoNumeros(c("cpf"), 15)).value_or(0) > 0 ? c("cpf") : c("cgc");
  f.Imagem->Picture = S.Base.Aparencia.LogoEmpresa;
  f.EmpresaVenda->Caption = S.Base.Config.LinhaEmpresa1;
  f.QrMensagem->Caption = S.Base.Config.LinhaEmpresa2;
  f.QrDados->Caption = S.Base.Config.LinhaEmpresa3;
  f.DataVenda->Caption = dataNota(f.VendaX.FindField(QStringLiteral("data")));
  const MomentoServidor agora = AgoraServidor(rede);
  f.QrEmissao->Caption = agora.DataHoraTexto;
  const QString simbolo = S.Config.SimboloMoeda.isEmpty() ? QStringLiteral("R$") : S.Config.SimboloMoeda;
  // Assigned before the observation is appended, since the assignment replaces whatever the memo
  // held.
  f.QrMemo1->Lines = impmov::LinhasPagamentoA4(Entradas, simbolo);
  if (!h("observacao").isEmpty()) f.QrMemo1->Lines << h("observacao");
  const double total = hv("total"), desconto = hv("descontototal");
  // Works back from the stored total to the sum of the items. A rental of 100 with freight 20,
  // surcharge 5 and discount 10 is stored as 115, and 115 + 10 - 20 - 5 gives 100 again. The
  // related-unit note only adds the discount back.
  const double soma = Locacao ? total + desconto - hv("frete") - hv("acrescimototal") : total + desconto;
  f.Soma->Caption = impmov::NumeroNota(soma);
  f.Desconto->Caption = impmov::NumeroNota(desconto);
  f.Desconto->Visible = f.LbOutrosDescontos->Visible = desconto > 0;
  // The net value is handed over as a number as well as in the formatted caption below.
  f.ValorLiquido = total;
  f.Liquido->Caption = impmov::NumeroNota(total);
  // FloatToStr keeps the decimals a quantity has and adds none: 3 prints as "3", 2.5 with its
  // fraction.
  f.QtdeItens->Caption = FloatToStr(qtde);
  f.QrPEso->Caption = f.QtdeItens->Caption;
  return nota;
}

}  // namespace

// Takes the shared note as it stands. Its header query also matches N.Maquina, so a document
// stored under another workstation gives an empty header.
std::shared_ptr<TCaixaSimplesA4> MontaNotaUnidadeRelacionada(const NotaMovimento& N,
                                                             const QList<impmov::EntradaNota>& Entradas) {
  auto nota = notaA4Caixa(N, Entradas, false);
  // The print title of the document type.
  nota->QrTipoNota->Caption = N.TituloDocumento;
  return nota;
}

// Starts from the shared note and gives two of its columns a new use: the surcharge column shows
// the return date and the discount column the number of days. The shared part must run with
// Locacao true, because only then does the item query carry the "dias" column bound here.
std::shared_ptr<TCaixaSimplesA4> MontaNotaLocacao(const NotaMovimento& N, const QList<impmov::EntradaNota>& Entradas) {
  auto nota = notaA4Caixa(N, Entradas, true);
  TCaixaSimplesA4& f = *nota;
  const QString simbolo =
      N.Sessao->Config.SimboloMoeda.isEmpty() ? QStringLiteral("R$") : N.Sessao->Config.SimboloMoeda;
  f.QrTipoNota->Caption = QStringLiteral("Locação");
  f.LbTotal->Caption = QStringLiteral("Valor Total");
  f.LbPreco->Caption = QStringLiteral("R$ unitário");
  f.LbAcrescimo->Caption = QStringLiteral("Data Devolução");
  f.LbDesconto->Caption = QStringLiteral("Dias");
  f.LbTotalNota->Caption = QStringLiteral("Total Locação ") + simbolo;
  f.LbDolar->Caption = QStringLiteral("Frete:");
  TField* frete = f.VendaX.FindField(QStringLiteral("frete"));
  // A missing header or freight column prints as zero; the pair of controls is made visible in
  // either case.
  f.QrDolar->Caption = impmov::NumeroNota(frete && !f.VendaX.IsEmpty() ? frete->AsFloat() : 0.0);
  f.LbDolar->Visible = f.QrDolar->Visible = true;
  f.QrAcrescimo->DataField = QStringLiteral("TerminoServico");
  f.QrAcrescimo->DisplayMask = QStringLiteral("dd/mm/yyyy");
  f.QrAcrescimo->Alignment = kv::rel::Alinhamento::Centro;
  f.QrDesconto->DataField = QStringLiteral("dias");
  // The number of days is a plain count, so the mask this column had for its former content is
  // cleared.
  f.QrDesconto->DisplayMask.clear();
  // The columns again: the description gives the return date its width.
  const struct {
    TRLElement *Titulo, *Texto;
    double x, w;
  } colunas[] = {{f.LbDetalhada, f.QrDetalhada, 138, 236}, {f.LbUnidade, f.QrUnidade, 376, 26},
                 {f.LbQtde, f.QrQtde, 404, 44},            {f.LbPreco, f.QrPrecoVenda, 450, 60},
                 {f.LbAcrescimo, f.QrAcrescimo, 512, 80},  {f.LbDesconto, f.QrDesconto, 594, 30},
                 {f.LbTotal, f.QrTotal, 626, 90}};
  // Title and text of a column get the same left and width, which keeps each heading over its
  // values.
  for (const auto& k : colunas) {
    k.Titulo->Left = k.Texto->Left = k.x;
    k.Titulo->Width = k.Texto->Width = k.w;
  }
  // Each line stands where one column ends and two units before the next begins: the description
  // runs from 138 for 236 units, so its border is at 374 and the unit starts at 376. Changing a
  // width above means moving the borders after it as well.
  const double bordas[] = {136, 374, 402, 448, 510, 592, 624};
  TRLDraw* cols[] = {f.Col1, f.Col2, f.Col3, f.Col4, f.Col5, f.Col6, f.Col7};
  // Both arrays must keep seven entries in the same order. A line the form does not have is
  // skipped.
  for (int i = 0; i < 7; ++i)
    if (cols[i]) cols[i]->Left = bordas[i];
  return nota;
}

// The note for a purchase, with the party read from fornec and the title taken from the purchase
// settings. Items is the screen's list: its rows are copied to the work table, and the form prints
// from there, asking CaminhoFoto for the picture of the current row. N.Sessao must not be null.
std::shared_ptr<TNotaSimplesA4Foto> MontaNotaA4Foto(const NotaMovimento& N, const QString& Atencao, TDataSet& Itens) {
  const SessaoMovimento& S = *N.Sessao;
  TZConnection* rede = S.Rede();
  TZConnection* tmp = S.Tmp() ? S.Tmp() : rede;
  auto nota = std::make_shared<TNotaSimplesA4Foto>(rede);
  TNotaSimplesA4Foto& f = *nota;
  const QString simbolo = S.Config.SimboloMoeda.isEmpty() ? QStringLiteral("R$") : S.Config.SimboloMoeda;
  for (TZQuery* q : {&f.Venda, &f.Fornec}) q->SetConnection(rede);
  AbreConsultaParametros(&f.Venda, rede,
                         QStringLiteral("select * from ") + N.TabelaMovimento +
                             QStringLiteral(" where empresa=:empresa and numero=:numero limit 1"),
                         {{QStringLiteral("empresa"), N.Empresa}, {QStringLiteral("numero"), N.Numero}});
  f.Venda.First();
  auto h = [&f](const char* c) {
    TField* x = f.Venda.FindField(QString::fromLatin1(c));
    return x && !f.Venda.IsEmpty() ? x->AsFloat() : 0.0;
  };
  const TField* cliente = f.Venda.FindField(QStringLiteral("cliente"));
  // When the header is not found the name searched for is empty, and the supplier fields are
  // filled from whatever that search returns.
  AbreConsultaParametros(&f.Fornec, rede,
                         QStringLiteral("select * from fornec where fantasia=:fantasia") + EmpresaPrimeiroSql(),
                         {{QStringLiteral("fantasia"), cliente && !f.Venda.IsEmpty() ? cliente->AsString() : QString()},
                          {QStringLiteral("empresa"), N.Empresa}});
  f.Fornec.First();
  auto fo = [&f](const char* c) {
    TField* x = f.Fornec.FindField(QString::fromLatin1(c));
    return x && !f.Fornec.IsEmpty() ? x->AsString() : QString();
  };
  f.CpfCnpj->Caption = fo("cgc");
  f.Endereco->Caption = fo("endereco");
  f.LbTotalNota->Caption = QStringLiteral("Total  da Nota ") + simbolo + QStringLiteral(" :");
  f.LbTotalPagar->Caption = QStringLiteral("Total  a Pagar ") + simbolo + QStringLiteral(" :");
  f.QrApelido->Caption = Atencao;
  f.DataVenda->Caption = dataNota(f.Venda.FindField(QStringLiteral("data")));
  f.Imagem->Picture = S.Base.Aparencia.LogoEmpresa;
  f.EmpresaVenda->Caption = S.Base.Config.LinhaEmpresa1;
  f.QrMensagem->Caption = S.Base.Config.LinhaEmpresa2;
  f.QrDados->Caption = S.Base.Config.LinhaEmpresa3;
  f.QrTipoNota->Caption = S.Config.TiTuloCompra;
  // Net total and discount come from the stored header, while Soma and Ipi further down are added
  // up from the copied items.
  f.Liquido->Caption = impmov::NumeroNota(h("total"));
  f.Desconto->Caption = impmov::NumeroNota(h("descontototal"));
  f.Desconto->Visible = f.LbOutrosDescontos->Visible = h("descontototal") > 0;

  // The items whose product exists, into the work table.
  const QString tabela = S.TabelaMaquina(QStringLiteral("tempvendadet"));
  TZQuery existe(tmp);
  if (!AbreConsultaParametros(&existe, tmp, QStringLiteral("select * from ") + tabela + QStringLiteral(" limit 0"),
                              {}) &&
      GenericoDb)
    GenericoDb->CriaTmpVendaDet(nullptr, tmp);
  ExecutaSqlLancamento(QStringLiteral("delete from ") + tabela, {}, tmp);
  ExecutaSqlLancamento(QStringLiteral("delete from ") + S.TabelaMaquina(QStringLiteral("tempdetalhe")), {}, tmp);
  auto s = [&Itens](const char* c) {
    TField* x = Itens.FindField(QString::fromLatin1(c));
    return x ? x->AsString() : QString();
  };
  auto v = [&Itens](const char* c) {
    TField* x = Itens.FindField(QString::fromLatin1(c));
    return x ? x->AsFloat() : 0.0;
  };
  double qtde = 0, total = 0, ipi = 0;
  TZQuery produto(rede);
  if (Itens.Active())
    for (Itens.First(); !Itens.Eof(); Itens.Next()) {
      if (s("tipo") == u"R") continue;
      // An item without a company belongs to the document's. The resolved value is also what gets
      // stored, and the picture lookup later searches by it.
      const QString empresa = s("empresa").isEmpty() ? N.Empresa : s("empresa");
      AbreConsultaParametros(&produto, rede,
                             QStringLiteral("select recno from estoque where codigo=:codigo and empresa=:empresa "
                                            "limit 1"),
                             {{QStringLiteral("codigo"), s("codigo")}, {QStringLiteral("empresa"), empresa}});
      // A code with no product in that company is left out of both the print and the sums. Of two
      // items of 50, one of them unknown, Soma shows 50.
      if (produto.IsEmpty()) continue;
      // Added up after both tests, so the sums cover exactly the rows inserted below.
      qtde += v("qtde");
      total += v("total");
      ipi += v("vlipi");
      ExecutaSqlLancamento(
          QStringLiteral("insert into ") + tabela +
              QStringLiteral(" (empresa,numero,codigo,qtde,descricao,precovenda,codigofornecedor,detalhada,unidade,"
                             "total) values (:empresa,:numero,:codigo,:qtde,:descricao,:precovenda,:codigofornecedor,"
                             ":detalhada,:unidade,:total)"),
          {{QStringLiteral("empresa"), empresa},
           {QStringLiteral("numero"), s("numero")},
           {QStringLiteral("codigo"), s("codigo")},
           {QStringLiteral("qtde"), v("qtde")},
           {QStringLiteral("descricao"), s("descricao")},
           {QStringLiteral("precovenda"), v("precovenda")},
           {QStringLiteral("codigofornecedor"), s("codigofornecedor")},
           {QStringLiteral("detalhada"), s("detalhada")},
           {QStringLiteral("unidade"), s("unidade")},
           {QStringLiteral("total"), v("total")}},
          tmp);
    }
  // Puts the screen's list back on its first row after the walk.
  if (Itens.Active()) Itens.First();
  f.QtdeItens->Caption = FloatToStr(qtde);
  f.Soma->Caption = impmov::NumeroNota(total);
  f.Ipi->Caption = impmov::NumeroNota(ipi);
  // Opened once the inserts are done, so the form sees the new rows.
  f.ImpTmp.SetConnection(tmp);
  AbreConsultaParametros(&f.ImpTmp, tmp,
                         QStringLiteral("select * from ") + tabela + QStringLiteral(" order by lote,recno"), {});
  // Each row's picture: the product's photo path, "\\" paths under the program folder.
  f.CaminhoFoto = [&f, rede]() {
    // Called after this function has returned. It reaches the form through a reference to the
    // object nota owns, and the form holds the callback, so the two last equally long; capturing
    // the shared pointer instead would make the form keep itself alive. The connection is held as
    // a pointer and must outlive the form.
    TZQuery q(rede);
    TField* codigo = f.ImpTmp.FindField(QStringLiteral("codigo"));
    TField* empresa = f.ImpTmp.FindField(QStringLiteral("empresa"));
    // Without the two key columns, a product row or a stored path, the answer is an empty path.
    if (!codigo || !empresa) return QString();
    AbreConsultaParametros(&q, rede,
                           QStringLiteral("select localfotoproduto from estoque where empresa=:empresa and "
                                          "codigo=:codigo limit 1"),
                           {{QStringLiteral("empresa"), empresa->AsString()},
                            {QStringLiteral("codigo"), codigo->AsString()}});
    const QString caminho = q.IsEmpty() ? QString() : q.Fields(0)->AsString().trimmed();
    if (caminho.isEmpty()) return QString();
    // A path such as "fotos\p1.jpg" goes through CaminhoPrograma; "p1.jpg" has no backslash and is
    // returned as stored.
    return caminho.contains(QLatin1Char('\\')) ? CaminhoPrograma(caminho) : caminho;
  };
  // Comes last, when the item query is open and CaminhoFoto is set.
  f.Monta(simbolo);
  return nota;
}

}  // namespace notamov
