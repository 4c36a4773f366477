/*
 * Works out the texts, kind codes, right names and amounts behind a finance entry from the values
 * passed in, keeping no state between calls. Kinds pair up as open and settled: 1 with 3, 2 with
 * 4, 5 with 6, and several functions move a code across such a pair. Money is rounded to the cent
 * through ArredondaDinheiro or ParteDoValor and then handled as whole numbers, so shares and
 * totals can be made to agree. For a difference, OpcoesDoPainelDiferenca sets up the choices,
 * RecusaPainelDiferenca checks the filled panel and PlanejaDiferenca builds the lines. That last
 * step checks nothing itself, so it needs an accepted panel.
 */
#include "finance/CprLancamentoRegras.h"

#include "common/core/Dinheiro.h"
#include "platform/KvSysUtils.h"

namespace {

// An invalid date becomes empty text, so a log line keeps its label with nothing after it.
QString dataLancamentoCpr(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }

// The kind of a code, legacy letters read as their kinds.
int codigoLancamentoCpr(const QString& Tipo) { return CodigoTipo(TipoDoCodigo(Tipo.trimmed())); }

}  // namespace

// ---- Texts

QString DicaConfiguracaoCpr() {
  return QStringLiteral("você pode definir em [Utilitários + Config] se esse campo deve continuar sendo obrigatório.");
}

// The amount is rounded to the cent before it is formatted, so the formatting has no further
// digits to decide on.
QString DuasCasasCpr(double Valor) { return FormatFloat(QStringLiteral("0.00"), double(ArredondaDinheiro(Valor))); }

QString MilharesCpr(double Valor) { return TextoDinheiro(ArredondaDinheiro(Valor)); }
QString MilharesCpr(Currency Valor) { return TextoDinheiro(ArredondaDinheiro(Valor)); }

// The text opens with a comma because it continues a sentence: the caller puts its own words in
// front.
QString TextoAnoIncorreto(int Ano, const QString& Qual) {
  return QStringLiteral(", Ano [") + QString::number(Ano) + QStringLiteral("] da data de ") + Qual +
         QStringLiteral(" incorreto !!! ");
}

// Whatever follows the first "=>" is replaced, so the function can be run again on its own result
// without counts piling up. "Pagar => 3 Eventos" with 5 gives "Pagar => 5 Eventos". A caption
// without the arrow comes back unchanged, and a count of zero or less reads as no event.
QString LegendaComContagem(const QString& Legenda, qint64 Quantidade) {
  const qsizetype seta = Legenda.indexOf(QLatin1String("=>"));
  if (seta < 0) return Legenda;
  const QString inicio = Legenda.left(seta + 2) + u' ';
  if (Quantidade > 0) return inicio + QString::number(Quantidade) + QStringLiteral(" Eventos");
  return inicio + QStringLiteral(" Nenhum Evento");
}

QString TextoLogLancamento(const ResumoLancamento& R) {
  QStringList l;
  l << QStringLiteral("Cli/For=") + R.Cliente;
  l << QStringLiteral("Documento=") + R.Documento;
  l << QStringLiteral("Vencimento=") + dataLancamentoCpr(R.Vencimento);
  l << QStringLiteral("Valor Previsto=") + DuasCasasCpr(R.Previsto);
  // The payment lines appear only for a positive paid amount; an open entry logs its forecast
  // alone.
  if (R.Real > 0) {
    l << QStringLiteral("Pagamento=") + dataLancamentoCpr(R.Pagamento);
    l << QStringLiteral("Valor Real=") + DuasCasasCpr(R.Real);
  }
  l << QStringLiteral("Histórico ") + R.Historico;
  return l.join(QStringLiteral("\r\n"));
}

// The figure after "Valor:" is the forecast amount, not the paid one.
QString TextoLogRetroativo(const ResumoLancamento& R, const QDate& Hoje) {
  return QStringLiteral("Documento=") + R.Documento + QStringLiteral(" Histórico ") + R.Historico +
         QStringLiteral(" Data atual:") + dataLancamentoCpr(Hoje) + QStringLiteral(" Pagamento:") +
         dataLancamentoCpr(R.Pagamento) + QStringLiteral(" Valor:") + DuasCasasCpr(R.Previsto) +
         QStringLiteral(" Conta:") + R.ClienteConta;
}

// A kind outside the six listed gives an empty text, without the document or amounts either. Open
// and received customer entries share one heading.
QString DescricaoRetroativo(TipoConta TipoLinha, const ResumoLancamento& R) {
  QString inicio;
  switch (TipoLinha) {
    case TipoConta::Pagar: inicio = QStringLiteral("Contas a Pagar Fornecedor="); break;
    case TipoConta::Pagas: inicio = QStringLiteral("Contas Pagas Fornecedor="); break;
    case TipoConta::Receber:
    case TipoConta::Recebido: inicio = QStringLiteral("Contas Recebidas Cliente="); break;
    case TipoConta::ComissaoPagar: inicio = QStringLiteral("Comissão Pagar Vendedor="); break;
    case TipoConta::ComissaoPaga: inicio = QStringLiteral("Comissão Paga Vendedor="); break;
    default: return {};
  }
  return inicio + R.Cliente + QStringLiteral("  Documento=") + R.Documento + QStringLiteral(" Vencimento=") +
         dataLancamentoCpr(R.Vencimento) + QStringLiteral(" Valor Previsto=") + DuasCasasCpr(R.Previsto) +
         QStringLiteral(" Histórico ") + R.Historico;
}

// Empty means that no right is named for the kind, so a caller has to tell that apart from a right
// that was denied.
QString DireitoRetroativoConta(TipoConta TipoLinha) {
  switch (TipoLinha) {
    case TipoConta::Pagar: return QStringLiteral("cprpagamentoretroativopagar");
    case TipoConta::Pagas: return QStringLiteral("cprpagamentoretroativopago");
    case TipoConta::Receber: return QStringLiteral("cprpagamentoretroativoreceber");
    case TipoConta::Recebido: return QStringLiteral("cprpagamentoretroativorecebido");
    case TipoConta::ComissaoPagar: return QStringLiteral("cprpagamentoretroativocompagar");
    case TipoConta::ComissaoPaga: return QStringLiteral("cprpagamentoretroativocompagas");
    default: return {};
  }
}

// The limit itself is still accepted: with Dias 5 and today the 15th, a payment on the 10th is not
// retroactive and one on the 9th is. A future payment counts negative days, and an invalid date on
// either side gives false.
bool PagamentoRetroativo(const QDate& Pagamento, const QDate& Hoje, int Dias) {
  return Pagamento.isValid() && Hoje.isValid() && Pagamento.daysTo(Hoje) > Dias;
}

// ---- Kinds, context, dates

QString LetraContexto(TipoConta Lista) {
  // Lost funds count as the receiving side here, although ListaReceber leaves them out;
  // commissions fall to "D" with the payables.
  switch (Lista) {
    case TipoConta::Receber:
    case TipoConta::Recebido:
    case TipoConta::Perdido: return QStringLiteral("R");
    default: return QStringLiteral("D");
  }
}

bool ListaPagar(TipoConta Lista) { return Lista == TipoConta::Pagar || Lista == TipoConta::Pagas; }
bool ListaReceber(TipoConta Lista) { return Lista == TipoConta::Receber || Lista == TipoConta::Recebido; }

// A positive paid amount settles an open kind and exactly zero reopens a settled one, so "1" with
// 50.00 becomes "3" and "3" with 0 becomes "1". A negative amount, or a kind already on the right
// side, returns Tipo just as it was given, legacy letter included.
QString TipoPeloPagamento(const QString& Tipo, double ValorReal) {
  const int t = codigoLancamentoCpr(Tipo);
  if (ValorReal > 0) {
    if (t == 1) return QStringLiteral("3");
    if (t == 2 || t == 8) return QStringLiteral("4");
    if (t == 5) return QStringLiteral("6");
  } else if (ValorReal == 0) {
    if (t == 3) return QStringLiteral("1");
    // Kind 8 also settles into 4, but a 4 always reopens as 2, so the way back does not restore an
    // 8.
    if (t == 4) return QStringLiteral("2");
    if (t == 6) return QStringLiteral("5");
  }
  return Tipo;
}

// Gives 1 for Sunday, 2 for Saturday and 0 for a weekday or an invalid date.
int FimDeSemana(const QDate& Data) {
  if (!Data.isValid()) return 0;
  if (Data.dayOfWeek() == Qt::Sunday) return 1;
  if (Data.dayOfWeek() == Qt::Saturday) return 2;
  return 0;
}

// An entry due today is no longer before its due date, so the comparison is strict.
bool PerdidoAntesDoVencimento(const QDate& Vencimento, const QDate& Hoje) {
  return Vencimento.isValid() && Hoje.isValid() && Vencimento > Hoje;
}

// ---- Deletion

QString DireitoExclusao(TipoConta Lista) {
  switch (Lista) {
    case TipoConta::Pagar: return QStringLiteral("CprExcluirPagar");
    case TipoConta::Receber: return QStringLiteral("CprExcluirReceber");
    case TipoConta::Pagas: return QStringLiteral("CprExcluirPago");
    case TipoConta::Recebido: return QStringLiteral("CprExcluirRecebido");
    case TipoConta::ComissaoPagar: return QStringLiteral("CprExcluirComissaoPagar");
    case TipoConta::ComissaoPaga: return QStringLiteral("CprExcluirComissaoPagas");
    case TipoConta::Perdido: return QStringLiteral("CprExcluirPerdido");
    default: return {};
  }
}

QString DescricaoExclusao(TipoConta Lista) {
  switch (Lista) {
    case TipoConta::Pagar: return QStringLiteral("Contas a Pagar,");
    case TipoConta::Receber: return QStringLiteral("Contas a Receber,");
    case TipoConta::Pagas: return QStringLiteral("Contas Pagas,");
    case TipoConta::Recebido: return QStringLiteral("Contas Recebidas,");
    case TipoConta::ComissaoPagar: return QStringLiteral("Comissão a Pagar,");
    case TipoConta::ComissaoPaga: return QStringLiteral("Comissões Pagas,");
    case TipoConta::Perdido: return QStringLiteral("Fundos Perdidos,");
    default: return {};
  }
}

// Everything other than "3" answers "3", so the result is the opposite side only when the argument
// is one of the pair's two codes.
QString TipoOutroDoPar(const QString& TipoLinha) {
  return TipoLinha.trimmed() == u"3" ? QStringLiteral("4") : QStringLiteral("3");
}

// A condition to be placed in a larger statement, whose caller binds :grupo. The coalesce keeps
// rows with a null tipolancamento: compared directly, null would be neither equal nor different
// and the row would drop out.
QString CondicaoLadosDoPar() {
  return QStringLiteral("documentoauxiliar=:grupo and coalesce(tipolancamento,'')<>'DISTRIBUIDO'");
}

// ---- Changes of a grouped entry

MudancaCampo RegraMudancaCampo(const QString& Grupo, bool Conciliado, const QString& Campo) {
  // Field names are compared in lower case, so names added to the lists below must be lower case
  // too. The group's own prefixes are matched case-sensitively.
  const QString c = Campo.toLower();
  const auto entre = [&c](std::initializer_list<const char*> Campos) {
    for (const char* n : Campos)
      if (c == QLatin1String(n)) return true;
    return false;
  };
  if (Grupo.startsWith(QLatin1String("DOC"))) {
    // This has to precede the next test, whose list also holds both amounts: there they would pass
    // without the pair being checked. Once the entry is reconciled the amounts skip this check and
    // go on to the remaining rules.
    if (!Conciliado && entre({"valorreal", "valorprevisto"})) return MudancaCampo::ConfereParDoc;
    if (!entre({"clienteconta", "conciliado", "valorreal", "valorprevisto"})) return MudancaCampo::Recusada;
  }
  if (Grupo.startsWith(QLatin1String("DT")) && !Conciliado &&
      !entre({"custoprincipal", "custosecundario", "clienteconta", "formapagamento", "historico", "numerodocumento",
              "datapagamento", "valorreal", "datavencimento"}))
    return MudancaCampo::Recusada;
  // The mark may stand anywhere in the group, so this rule also narrows what the DOC and DT rules
  // let through. A reconciled DOC entry with the mark, for example, still has valorreal refused.
  if (Grupo.contains(QLatin1String("{M}")) &&
      !entre({"clienteconta", "formapagamento", "custoprincipal", "custosecundario", "historico"}))
    return MudancaCampo::Recusada;
  return MudancaCampo::Permitida;
}

// Chave is the text before "-F" and stays empty without it, while Origem comes first from the
// two-letter prefix. "OS123-F1" gives "OS123" and "OS", "1234-F1" gives "1234" and "NF", and
// "VC77" gives no key but "VN".
VinculoDocumento VinculoDoDocumento(const QString& Documento) {
  VinculoDocumento v;
  const qsizetype f = Documento.indexOf(QLatin1String("-F"));
  v.Chave = f >= 0 ? Documento.left(f) : QString();
  const QString prefixo = Documento.left(2);
  static const QStringList movimentos = {QStringLiteral("VC"), QStringLiteral("FR"), QStringLiteral("PP"),
                                         QStringLiteral("EI"), QStringLiteral("PD"), QStringLiteral("SI"),
                                         QStringLiteral("VN"), QStringLiteral("CP")};
  // The prefixes are tested before "-F", otherwise a movement or order number carrying "-F" would
  // be taken for "NF".
  if (movimentos.contains(prefixo)) v.Origem = QStringLiteral("VN");
  else if (prefixo == u"OS" || prefixo == u"AT" || prefixo == u"OP") v.Origem = prefixo;
  else if (f >= 0) v.Origem = QStringLiteral("NF");
  return v;
}

// ---- Automatic apportionment

QString TipoDasParcelas(const QString& Tipo) {
  // Instalments take the settled code whether the source entry is open or settled; a kind outside
  // the three pairs gives an empty text.
  switch (codigoLancamentoCpr(Tipo)) {
    case 1:
    case 3: return QStringLiteral("3");
    case 2:
    case 4: return QStringLiteral("4");
    case 5:
    case 6: return QStringLiteral("6");
    default: return {};
  }
}

// Three digits are a minimum: 2 of 12 gives "-002/012" after the group, and 1000 is written in
// full. The group is joined on rather than passed through arg, so a "%1" inside it is left alone.
QString DocumentoParcela(const QString& Grupo, int Numero, int Total) {
  return Grupo + u'-' + QStringLiteral("%1").arg(Numero, 3, 10, QLatin1Char('0')) + u'/' +
         QStringLiteral("%1").arg(Total, 3, 10, QLatin1Char('0'));
}

// Whole-number arithmetic that rounds halves away from zero. For 12.5 % of 0.20 the factors are
// 2000 and 1250, the product 2500000, and adding 500000 before dividing by 1000000 gives 3 cents.
double ParteDoValor(double Percentual, double Valor) {
  const __int128 bruto = Currency(Valor).bruto();  // the amount x 10^4
  // Percentages count to two decimals; 33.333 is used as 33.33.
  const __int128 centesimos = std::llround(Percentual * 100);
  const __int128 produto = bruto * centesimos;  // the share x 10^8
  const __int128 meio = 500000, centavo = 1000000;
  // Division truncates toward zero, so a negative product is rounded as a positive one and then
  // negated. Adding the half directly would turn -2.5 cents into -2 instead of -3.
  const __int128 centavos = produto >= 0 ? (produto + meio) / centavo : -((-produto + meio) / centavo);
  return double(Currency::deBruto(static_cast<int64_t>(centavos * 100)));
}

// A zero Real means no paid amount was given, and the forecast share then serves for both.
ValoresParcela ValoresDaParcela(double Percentual, double Previsto, double Real) {
  ValoresParcela v;
  v.Previsto = ParteDoValor(Percentual, Previsto);
  v.Real = Real != 0 ? ParteDoValor(Percentual, Real) : v.Previsto;
  return v;
}

// Shares rounded one by one can miss the total: 10.01 split 50/50 gives 5.01 twice, or 10.02. When
// the percentages make exactly 100 %, one share is therefore recomputed as the remainder, here
// 5.00.
QList<ValoresParcela> ValoresDasParcelas(const QList<double>& Percentuais, double Previsto, double Real) {
  QList<ValoresParcela> r;
  int64_t centesimos = 0;  // the percentages in hundredths, as the rules hold them
  for (const double p : Percentuais) {
    r.append(ValoresDaParcela(p, Previsto, Real));
    centesimos += std::llround(p * 100);
  }
  // A rule that does not add up to 100 % keeps its separately rounded shares, since a remainder
  // would load the unassigned part onto one of them. Three times 33.33 makes 9999 and stops here.
  if (r.isEmpty() || centesimos != 10000) return r;
  // The whole amount split: the last share of a rule above 0 % is the rest at
  // the cent (a rule of 0 % after it keeps its 0, never the other shares' cent
  // as a negative share).
  qsizetype resto = r.size() - 1;
  while (resto > 0 && std::llround(Percentuais[resto] * 100) == 0) --resto;
  // Both totals are rounded to the cent first, so the remainder is itself a whole number of cents.
  // A zero Real copies the forecast, as ValoresDaParcela does.
  const int64_t previsto = ArredondaDinheiro(Currency(Previsto)).bruto();
  const int64_t real = Real != 0 ? ArredondaDinheiro(Currency(Real)).bruto() : previsto;
  int64_t outrosPrevisto = 0, outrosReal = 0;
  for (qsizetype i = 0; i < r.size(); ++i) {
    // The share about to be replaced must stay out of the sum, or it would be subtracted from
    // itself.
    if (i == resto) continue;
    outrosPrevisto += Currency(r[i].Previsto).bruto();
    outrosReal += Currency(r[i].Real).bruto();
  }
  r[resto].Previsto = double(Currency::deBruto(previsto - outrosPrevisto));
  r[resto].Real = double(Currency::deBruto(real - outrosReal));
  return r;
}

// ---- Difference

QString TipoDaOpcao(OpcaoDiferenca Opcao) {
  switch (Opcao) {
    case OpcaoDiferenca::Pagar: return QStringLiteral("1");
    case OpcaoDiferenca::Pago: return QStringLiteral("3");
    case OpcaoDiferenca::Receber: return QStringLiteral("2");
    case OpcaoDiferenca::Recebido: return QStringLiteral("4");
    case OpcaoDiferenca::ComissaoPagar: return QStringLiteral("5");
    case OpcaoDiferenca::ComissaoPaga: return QStringLiteral("6");
    default: return {};
  }
}

bool OpcaoFechada(OpcaoDiferenca Opcao) {
  return Opcao == OpcaoDiferenca::Pago || Opcao == OpcaoDiferenca::Recebido || Opcao == OpcaoDiferenca::ComissaoPaga;
}

// Starts from the previous options, so what a branch does not set carries over. For payables,
// forecast 100 and paid 80 enables and picks Pagar; forecast 80 and paid 100 disables it and picks
// Pago.
OpcoesDiferenca OpcoesDoPainelDiferenca(TipoConta Lista, double Previsto, double Real, const OpcoesDiferenca& Anterior) {
  OpcoesDiferenca o = Anterior;
  o.LimpaVencimento = false;
  switch (Lista) {
    case TipoConta::Pagar:
    case TipoConta::Pagas:
      o.Pagar = Previsto >= Real;
      o.Escolhida = o.Pagar ? OpcaoDiferenca::Pagar : OpcaoDiferenca::Pago;
      o.Pago = true;
      o.Receber = o.Recebido = o.ComissaoPagar = o.ComissaoPaga = false;
      break;
    case TipoConta::ComissaoPagar:
    case TipoConta::ComissaoPaga:
      o.Pagar = o.Pago = o.Receber = o.Recebido = false;
      // With a paid amount equal to or above the forecast, the commission buttons and the choice
      // stay as the previous opening left them.
      if (Previsto > Real) {
        o.ComissaoPagar = o.ComissaoPaga = true;
        o.Escolhida = OpcaoDiferenca::ComissaoPagar;
      }
      break;
    default:
      o.ComissaoPagar = o.ComissaoPaga = false;
      o.Pagar = o.Pago = o.Receber = o.Recebido = true;
      o.LimpaVencimento = true;
      o.Escolhida = OpcaoDiferenca::Receber;
      break;
  }
  // A choice left by an earlier opening whose button is now disabled counts as none.
  const bool habilitada[] = {false, o.Pagar, o.Pago, o.Receber, o.Recebido, o.ComissaoPagar, o.ComissaoPaga};
  // The enumerator's value is the index, so the table must follow the order of OpcaoDiferenca,
  // with Nenhuma at 0.
  if (!habilitada[static_cast<int>(o.Escolhida)]) o.Escolhida = OpcaoDiferenca::Nenhuma;
  return o;
}

// Gives the first refusal found, as a message with the name of the field concerned; both empty
// means the panel is accepted. Lost funds match none of the three list groups, so only the missing
// option can refuse them.
RecusaDiferenca RecusaPainelDiferenca(TipoConta Lista, const PainelDiferenca& P, const QString& Apelido,
                                      bool PrincipalObrigaP, bool SecundarioObrigaP, bool PrincipalObrigaR,
                                      bool SecundarioObrigaR) {
  const bool pagar = ListaPagar(Lista);
  const bool comissao = Lista == TipoConta::ComissaoPagar || Lista == TipoConta::ComissaoPaga;
  const bool receber = ListaReceber(Lista);
  if (P.Principal.trimmed().isEmpty() && (((pagar || comissao) && PrincipalObrigaP) || (receber && PrincipalObrigaR)))
    return {QStringLiteral("Centro de Resultado não pode ficar em Branco !!!"), QStringLiteral("DfPrincipal")};
  // The commission lists ask the plan of accounts by the cost centre's setting.
  if (P.Secundario.trimmed().isEmpty() &&
      ((pagar && SecundarioObrigaP) || (comissao && PrincipalObrigaP) || (receber && SecundarioObrigaR)))
    return {QStringLiteral("Plano de Contas não pode ficar em Branco !!!"), QStringLiteral("DfSecundario")};
  if (P.Opcao == OpcaoDiferenca::Nenhuma)
    return {Apelido + QStringLiteral(", indique onde lançar a diferença: A Pagar, Pago, A Receber, Recebido, "
                                     "Comissão Pagar ou Comissão Paga !!!"),
            QStringLiteral("GbDiferenca")};
  return {};
}

// The difference is stored without sign, so 100 against 80 and 80 against 100 both give 20, and
// the chosen option alone says where it goes. Only the path from the receiving to the paying side
// fills Mensagem.
PlanoDiferenca PlanejaDiferenca(TipoConta Lista, const EntradaDiferenca& E, const PainelDiferenca& P) {
  PlanoDiferenca r;
  r.Diferenca = double(ArredondaDinheiro(std::abs(E.Real - E.Previsto)));
  // At most 18 characters of the document are kept, so with the suffix the result never exceeds
  // 20.
  r.Documento = E.Documento.left(18).trimmed() + QStringLiteral("-D");
  r.EntradaDistribuidora = P.Opcao == OpcaoDiferenca::Pago || P.Opcao == OpcaoDiferenca::Recebido;
  const bool ladoRecebido = Lista == TipoConta::Receber || Lista == TipoConta::Recebido || Lista == TipoConta::ComissaoPaga;
  // A difference of the receiving side (or of paid commissions) carried to the paying side.
  if (ladoRecebido && (P.Opcao == OpcaoDiferenca::Pago || P.Opcao == OpcaoDiferenca::Pagar ||
                       P.Opcao == OpcaoDiferenca::ComissaoPagar)) {
    LinhaDiferenca l;
    l.CustoPrincipal = P.Principal;
    l.CustoSecundario = P.Secundario;
    l.TipoLancamento = P.TipoLancamento;
    l.Historico = P.Secundario + QStringLiteral(" Diferença Origem Recebido");
    l.Vencimento = E.Vencimento;
    l.Previsto = r.Diferenca;
    if (P.Opcao == OpcaoDiferenca::Pago) {
      l.Tipo = QStringLiteral("3");
      // The difference counts as paid on the entry's due date, not on its payment date.
      l.Pagamento = E.Vencimento;
      l.Real = r.Diferenca;
      r.Mensagem = QStringLiteral("Diferença lançada em Contas Pagas !!!");
    } else if (P.Opcao == OpcaoDiferenca::Pagar) {
      l.Tipo = QStringLiteral("1");
      r.Mensagem = QStringLiteral("Diferença lançada em Contas a Pagar !!!");
    } else {
      l.Tipo = QStringLiteral("5");
      l.Pagamento = E.Pagamento;
      l.Real = r.Diferenca;
      r.Mensagem = QStringLiteral("Diferença lançada em Comissões Pagas !!!");
    }
    r.Linhas << l;
    return r;
  }
  const QString tipo = TipoDaOpcao(P.Opcao);
  // A settled option splits the entry in two lines, the original amount and the difference:
  // forecast 100 and paid 120 give 100 and 20. Both are marked DISTRIBUIDO, the value
  // CondicaoLadosDoPar filters out.
  if (OpcaoFechada(P.Opcao)) {
    LinhaDiferenca original;
    original.Tipo = tipo;
    original.CustoPrincipal = E.CustoPrincipal;
    original.CustoSecundario = E.CustoSecundario;
    original.TipoLancamento = QStringLiteral("DISTRIBUIDO");
    original.Historico = E.Historico + QStringLiteral(" ( Diferença Valor Original )");
    original.Vencimento = E.Vencimento;
    original.Pagamento = E.Pagamento;
    original.Previsto = original.Real = E.Previsto;
    // Copying the first line carries over kind, dates and the DISTRIBUIDO mark, so a field added
    // to the original reaches the difference as well unless it is set again below.
    LinhaDiferenca diferenca = original;
    diferenca.CustoPrincipal = P.Principal;
    diferenca.CustoSecundario = P.Secundario;
    diferenca.Historico = P.Secundario + QStringLiteral(" Lanç. Autom. de Diferença ");
    diferenca.Previsto = diferenca.Real = r.Diferenca;
    r.Linhas << original << diferenca;
  } else {
    LinhaDiferenca l;
    l.Tipo = tipo;
    l.CustoPrincipal = P.Principal;
    l.CustoSecundario = P.Secundario;
    l.TipoLancamento = P.TipoLancamento.trimmed().isEmpty() ? QStringLiteral("NORMAL") : P.TipoLancamento;
    l.Historico = QStringLiteral("Lançamento Automático de Diferença");
    // An open difference falls due on the date typed in the panel; Pagamento and Real keep their
    // defaults because nothing has been paid.
    l.Vencimento = P.Vencimento;
    l.Previsto = r.Diferenca;
    r.Linhas << l;
  }
  return r;
}

// Compares the trimmed text itself, so unlike TipoPeloPagamento it does not translate legacy
// letters: these, kind 8 and settled codes come back unchanged.
QString TipoDaOrigemDiferenca(const QString& Tipo) {
  const QString t = Tipo.trimmed();
  if (t == u"1") return QStringLiteral("3");
  if (t == u"5") return QStringLiteral("6");
  if (t == u"2") return QStringLiteral("4");
  return Tipo;
}
