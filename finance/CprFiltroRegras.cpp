/*
 * Turns the values typed or ticked on a filter panel into SQL joins, conditions with named
 * placeholders, their bound values and a readable description. MontaFiltroContas drives the work:
 * a MontagemFiltroCpr collects the pieces as each filled field adds its own, and fecha puts them
 * together once at the end. Typed dates go through leDataCpr, which DataDoFiltroIncorreta uses
 * too, so both judge a date by the same reading. The first field that cannot be read records a
 * refusal, and the result then leaves with no SQL in it.
 */
#include "finance/CprFiltroRegras.h"

#include <QDate>
#include <QDateTime>

#include "common/core/LinhaDaEmpresa.h"
#include "common/core/NumeroDigitado.h"
#include "common/core/UntFuncoesGenericas_Data.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "platform/KvSysUtils.h"

namespace {

// The filter under construction: conditions in the table's order, the joins
// once each, the description, the bound values.
class MontagemFiltroCpr {
public:
  // The context is kept by reference and must outlive the builder. The table name is worked out
  // once here and prefixes the entry's own columns in the conditions.
  MontagemFiltroCpr(const ContextoFiltroContas& C) : c_(C), t_(TabelaDaVista(C.Arquivo)) {}

  const QString& t() const { return t_; }
  // A new placeholder bound to Valor.
  QString valor(const QVariant& Valor) {
    // Names run cf1, cf2 and so on: the list of values holds "cf1", the SQL text gets ":cf1". A
    // value is tied to its name and not to its position, so a condition may stand in the statement
    // in another order than it was bound.
    const QString nome = QStringLiteral("cf%1").arg(++n_);
    f.Parametros.append({nome, Valor});
    return u':' + nome;
  }
  QString valor(const QString& Texto) { return valor(QVariant(Texto)); }
  void condicao(const QString& Texto) { conds_ << Texto; }
  void descricao(const QString& Texto) { f.Descricao += Texto; }
  // Adds a join once per key and answers whether this call added it. Criteria on the same table
  // share one join that way, as a table joined twice without an alias is an SQL error. The
  // criterion on the sale's operator depends on the answer false.
  bool juncao(const QString& Chave, const QString& Texto) {
    if (chaves_.contains(Chave)) return false;
    chaves_ << Chave;
    juncoes_ << Texto;
    return true;
  }
  // The first refusal stays: a second bad field changes neither the message nor the control that
  // takes the focus.
  void recusa(const QString& Texto, const QString& Campo) {
    if (f.Recusado()) return;
    f.Recusa = Texto;
    f.CampoRecusado = Campo;
  }
  // The label carries its own article: for the user ANA and "a data Fim da Emissão" the text is
  // "ANA a data Fim da Emissão está Incorreta, por favor Verifique."
  QString recusaData(const QString& Rotulo) const {
    return c_.Apelido + u' ' + Rotulo + QStringLiteral(" está Incorreta, por favor Verifique.");
  }
  // Each piece is introduced by " and ", so the result can only follow a condition already present
  // in the where clause. The text is appended to what is there: a second call would repeat the
  // conditions.
  void fecha(const QStringList& ClausulasListas) {
    for (const QString& c : conds_) f.Condicoes += QStringLiteral(" and ") + c;
    for (const QString& c : ClausulasListas) f.Condicoes += QStringLiteral(" and ") + c;
    f.Juncoes = juncoes_.join(u' ');
  }

  FiltroContas f;

private:
  const ContextoFiltroContas& c_;
  QString t_;
  int n_ = 0;
  QStringList conds_, juncoes_, chaves_;
};

// A typed date: dd/mm/yyyy, or dd/mm/yy read as 20yy; with Hora the time
// after a blank too, which may be left blank (the mask's ":" alone): then
// HoraDigitada is false and the date is taken at midnight.
bool leDataCpr(const QString& Texto, bool Hora, QDateTime& Valor, bool* HoraDigitada = nullptr) {
  // Valor is written only on success; on false it keeps what the caller put in it.
  QString t = Texto.trimmed();
  QString hora;
  // The split is at the first blank left after trimming: "05/03/26 14:30" gives the date
  // "05/03/26" and the time "14:30". Without Hora an inner blank stays in the text and the date
  // reader judges it.
  if (Hora && t.contains(u' ')) {
    hora = t.section(u' ', 1).trimmed();
    t = t.section(u' ', 0, 0);
    if (hora == u":") hora.clear();
  }
  // Set before the date is judged, so it is filled even when the answer is false.
  if (HoraDigitada) *HoraDigitada = !hora.isEmpty();
  const int barra = static_cast<int>(t.lastIndexOf(u'/'));
  const QString ano = barra < 0 ? QString() : t.mid(barra + 1);
  // Only a year of exactly two characters is completed: "05/03/26" becomes "05/03/2026" and a year
  // "99" becomes 2099. Without a slash the year is empty and the text goes on unchanged.
  if (ano.size() == 2) t = t.left(barra + 1) + QStringLiteral("20") + ano;
  // Read as the shared reader reads a typed date: a blank left inside the day or
  // the month ("5 /03/2026", "05/3 /2026") is no date, where the lenient reading
  // took it for the 5th.
  const QDate d = DataDigitadaDiaMesAno(t);
  if (!d.isValid()) return false;
  QTime h(0, 0);
  if (!hora.isEmpty()) {
    // Hours and minutes are tried first, then the form with seconds. A time that fits neither,
    // such as "25:10", fails the whole text even though its date is good.
    h = QTime::fromString(hora, QStringLiteral("H:mm"));
    if (!h.isValid()) h = QTime::fromString(hora, QStringLiteral("H:mm:ss"));
    if (!h.isValid()) return false;
  }
  Valor = QDateTime(d, h);
  return true;
}

// Shortens a name for the description only; the condition compares the whole name. "LOJA 1" and
// "LOJA 2" both read "LOJ" there and are still filtered apart.
QString tresCpr(const QString& Texto) { return Texto.left(3); }

}  // namespace

// Looks at the first two characters before judging the rest. An untouched mask has no number there
// and passes; "31/02/2026" has day 31, goes on to leDataCpr, is no date in the calendar and gives
// true.
bool DataDoFiltroIncorreta(const QString& Texto, bool ComHora) {
  bool numero = false;
  const int dia = Texto.left(2).trimmed().toInt(&numero);
  if (!numero || dia == 0) return false;
  QDateTime v;
  return !leDataCpr(Texto, ComHora, v);
}

// Built on the first call and shared afterwards. MontaFiltroContas looks for these same texts,
// accents included, so an item renamed here alone would still be ticked but add no condition.
const QStringList& ItensTipoEspecial() {
  static const QStringList l = {QStringLiteral("Normal"),         QStringLiteral("Distribuidor"),
                                QStringLiteral("Distribuído"),    QStringLiteral("Sem Lote"),
                                QStringLiteral("Com Lote"),       QStringLiteral("Conciliado SIM"),
                                QStringLiteral("Conciliado NÃO"), QStringLiteral("Cheque em Branco"),
                                QStringLiteral("Cheque Preenchido"), QStringLiteral("Pago < Recebido")};
  return l;
}

QString EmpresaSelecionada(const QStringList& Marcadas) { return Marcadas.size() == 1 ? Marcadas.first() : QString(); }

// Works through the panel field by field: a filled field adds a condition, its bound value and,
// for nearly every criterion, a fragment of the description. The three ticked lists are handled
// first but their clauses are held in listas until fecha. Criteria go on being collected after a
// refusal; the end of the method throws their SQL away.
FiltroContas MontaFiltroContas(const ValoresFiltroContas& V, const ContextoFiltroContas& C,
                               const BuscaRazaoSocial& Busca) {
  MontagemFiltroCpr m(C);
  const QString& T = m.t();
  m.f.Descricao = QStringLiteral("Todo o Arquivo");

  // Companies, forms of payment and accounts: one group of alternatives each,
  // added after the criteria.
  QStringList listas;
  if (!V.Empresas.isEmpty()) {
    QStringList alt;
    // The ticked companies are alternatives, so they are joined by "or" inside parentheses;
    // without these the "or" would break out of the chain of " and " conditions.
    for (int i = 0; i < V.Empresas.size(); ++i) {
      alt << T + QStringLiteral(".Empresa=") + m.valor(V.Empresas[i]);
      const QString frag = QStringLiteral("(Emp=") + tresCpr(V.Empresas[i]) + u')';
      if (i == 0) m.f.Descricao = frag;
      else m.descricao(frag);
    }
    listas << u'(' + alt.join(QStringLiteral(" or ")) + u')';
  } else if (C.EmpresasLimitadas) {
    // A value no company bears: a limited user sees nothing until he ticks one.
    listas << T + QStringLiteral(".Empresa='x1.#3bz'");
  }
  // Same shape as the companies, for one column: "or" between the items of a list, while the
  // separate lists are tied by " and ". An empty list adds nothing and so restricts nothing.
  auto lista = [&](const QStringList& Itens, const QString& Coluna, const QString& Sigla) {
    if (Itens.isEmpty()) return;
    QStringList alt;
    for (int i = 0; i < Itens.size(); ++i) {
      alt << T + u'.' + Coluna + u'=' + m.valor(Itens[i]);
      const QString frag = u'(' + Sigla + u'=' + tresCpr(Itens[i]) + u')';
      if (i == 0 && C.Arquivo) m.f.Descricao = frag;
      else m.descricao(frag);
    }
    listas << u'(' + alt.join(QStringLiteral(" or ")) + u')';
  };
  lista(V.FormasPagamento, QStringLiteral("formapagamento"), QStringLiteral("Fp"));
  lista(V.Contas, QStringLiteral("clienteconta"), QStringLiteral("Cc"));

  // A field holding only blanks counts as not filled.
  auto texto = [](const QString& s) { return !s.trimmed().isEmpty(); };
  // Matches from the beginning of the column: "ANA" is bound as "ANA%" and finds "ANA PAULA" but
  // not "MARIANA".
  auto comeca = [&](const QString& Coluna, const QString& Valor) {
    m.condicao(Coluna + QStringLiteral(" like ") + m.valor(Valor + u'%'));
  };
  // A date criterion: validated with its label, then bound.
  auto data = [&](const QString& Texto, const QString& Campo, const QString& Rotulo, const QString& Coluna,
                  const QString& Operador, const QString& Frag, bool Hora) {
    // Only a field left wholly empty asks nothing: one typed in part (" 5/03/2026")
    // is refused, never its criterion dropped and the list wider than asked.
    if (DataNaoDigitada(Texto) || m.f.Recusado()) return;
    QDateTime v;
    bool horaDigitada = false;
    if (!leDataCpr(Texto, Hora, v, &horaDigitada)) {
      m.recusa(m.recusaData(Rotulo), Campo);
      return;
    }
    // An end typed to the minute holds the whole minute (23:59 reaches 23:59:59),
    // an end typed without a time the whole day.
    if (Hora && Operador == QStringLiteral("<=")) {
      // 86399 seconds are one day less a second, so midnight of the 5th becomes 23:59:59 of the
      // 5th. With "14:30" typed there is one colon and the end becomes 14:30:59; with "14:30:15"
      // there are two and it stays as typed. The missing time is tested first because the bare
      // mask has a colon of its own.
      if (!horaDigitada) v = v.addSecs(86399);
      else if (Texto.count(u':') == 1) v = v.addSecs(59);
    }
    // Criteria without a time bind a plain date, those with one a date and time.
    m.condicao(T + u'.' + Coluna + Operador + m.valor(Hora ? QVariant(v) : QVariant(v.date())));
    // When no time was typed, only the date part is shown, which leaves the mask's lone ":" out of
    // the description.
    m.descricao(Frag + (Hora && !horaDigitada ? Texto.trimmed().section(u' ', 0, 0) : Texto) + u')');
  };

  // The updated period is the only pair read with a time; the due, payment and issue periods below
  // compare whole days.
  data(V.InicioAtualizado, QStringLiteral("InicioAtualizado"), QStringLiteral("a data Início Atualizado"),
       QStringLiteral("DataHoraAtualizado"), QStringLiteral(">="), QStringLiteral(" (Atualizado>="), true);
  data(V.FimAtualizado, QStringLiteral("FimAtualizado"), QStringLiteral("a data Fim Atualizado"),
       QStringLiteral("DataHoraAtualizado"), QStringLiteral("<="), QStringLiteral(" (Atualizado<="), true);
  if (texto(V.Operador)) {
    comeca(T + QStringLiteral(".Operador"), V.Operador);
    m.descricao(QStringLiteral(" (Operador=") + V.Operador + u')');
  }
  if (texto(V.Principal)) {
    comeca(T + QStringLiteral(".CustoPrincipal"), V.Principal);
    m.descricao(QStringLiteral(" (C.Resultado=") + V.Principal + u')');
  }
  if (texto(V.Lote)) {
    comeca(T + QStringLiteral(".loteconta"), V.Lote);
    m.descricao(QStringLiteral(" (Lote=") + V.Lote + u')');
  }
  // Skipped only when the text is empty; blanks alone count as typed here, unlike in the fields
  // tested with texto.
  if (!V.Secundario.isEmpty()) {
    comeca(T + QStringLiteral(".CustoSecundario"), V.Secundario);
    m.descricao(QStringLiteral(" (P.Contas=") + V.Secundario + u')');
  }
  if (texto(V.Cliente)) {
    if (V.RazaoSocial) {
      // The customers whose legal name begins with the text, by their trade
      // names, in place of the trade-name condition; none matches nothing.
      const QList<ClienteRazao> achados = Busca ? Busca(V.Cliente) : QList<ClienteRazao>();
      // The trade names are compared for equality, each as a bound value. Without a search
      // function the list of customers is empty too, and the condition becomes "1=0".
      QStringList alt;
      for (const ClienteRazao& r : achados) alt << T + QStringLiteral(".Cliente=") + m.valor(r.Fantasia);
      m.condicao(alt.isEmpty() ? QStringLiteral("1=0") : u'(' + alt.join(QStringLiteral(" or ")) + u')');
      // Several customers may match, but only the first one's legal name is handed back.
      if (!achados.isEmpty()) m.f.RazaoSocialFiltro = achados.first().Nome;
    } else {
      comeca(T + QStringLiteral(".Cliente"), V.Cliente);
    }
    // The kind of entry changes only the word in the description; the condition is already set. A
    // kind not named here filters by the text without mentioning it.
    switch (C.Tipo) {
      case TipoConta::Pagar:
      case TipoConta::Pagas:
        m.descricao(QStringLiteral(" (Fornecedor=") + V.Cliente + u')');
        break;
      case TipoConta::Receber:
      case TipoConta::Recebido:
        m.descricao(QStringLiteral(" (Cliente=") + V.Cliente + u')');
        break;
      case TipoConta::ComissaoPagar:
      case TipoConta::ComissaoPaga:
        m.descricao(QStringLiteral(" (Vendedor=") + V.Cliente + u')');
        break;
      default:
        break;
    }
  }
  if (!V.Cheque.isEmpty()) {
    comeca(T + QStringLiteral(".NumeroDocumento"), V.Cheque);
    m.descricao(QStringLiteral(" (Ch/Ct/Bc=") + V.Cheque + u')');
  }
  if (!V.Conta.isEmpty()) {
    comeca(T + QStringLiteral(".ClienteConta"), V.Conta);
    m.descricao(QStringLiteral(" (Conta=") + V.Conta + u')');
  }
  data(V.InicioPrevisto, QStringLiteral("InicioPrevisto"), QStringLiteral("a data Início Vencimento"),
       QStringLiteral("DataVencimento"), QStringLiteral(">="), QStringLiteral(" (Venc>="), false);
  data(V.FimPrevisto, QStringLiteral("FimPrevisto"), QStringLiteral("a data Fim Vencimento"),
       QStringLiteral("DataVencimento"), QStringLiteral("<="), QStringLiteral(" (Venc<="), false);
  data(V.InicioRealizado, QStringLiteral("InicioRealizado"), QStringLiteral("a data Início Pagamento"),
       QStringLiteral("DataPagamento"), QStringLiteral(">="), QStringLiteral(" (Pag>="), false);
  data(V.FimRealizado, QStringLiteral("FimRealizado"), QStringLiteral("a data Fim Pagamento"),
       QStringLiteral("DataPagamento"), QStringLiteral("<="), QStringLiteral(" (Pag<="), false);
  if (texto(V.Historico)) {
    const QString h = V.Historico;
    // Four patterns are alternatives: three search anywhere in the history, the fourth only at its
    // beginning. The template receives placeholder names and never the typed text, so a "%" typed
    // by the user cannot disturb the numbering. C++ fixes no order for evaluating the arguments,
    // which does no harm, as each value keeps its own name.
    m.condicao(QStringLiteral("(%5.Historico like %1 or %5.Historico like %2 or %5.Historico like %3 or %5.Historico like %4)")
                   .arg(m.valor(u'%' + h + u'%'), m.valor(u'%' + MaiusculoSemAspas(h) + u'%'),
                        m.valor(u'%' + MinusculoSemAspas(h) + u'%'), m.valor(PrimeiraMaiuscula(h) + u'%'), T));
    m.descricao(QStringLiteral(" (Histórico=") + h + u')');
  }
  const QStringList& esp = V.Especiais;
  const bool concSim = esp.contains(QStringLiteral("Conciliado SIM"));
  const bool concNao = esp.contains(QStringLiteral("Conciliado NÃO"));
  // Ticking both items asks for every row, so they cancel out and no condition is added; the
  // description still mentions both.
  if (concSim != concNao) m.condicao(T + (concSim ? QStringLiteral(".Conciliado='SIM'") : QStringLiteral(".Conciliado<>'SIM'")));
  if (concSim) m.descricao(QStringLiteral(" (Conc=SIM)"));
  if (concNao) m.descricao(QStringLiteral(" (Conc=NÃO)"));
  const bool chequeBranco = esp.contains(QStringLiteral("Cheque em Branco"));
  const bool chequeCheio = esp.contains(QStringLiteral("Cheque Preenchido"));
  // With both cheque items ticked the filled ones win, where the reconciled pair above cancels
  // out.
  if (chequeCheio) m.condicao(T + QStringLiteral(".NumeroDocumento<>''"));
  else if (chequeBranco) m.condicao(T + QStringLiteral(".NumeroDocumento=''"));
  // Null needs a test of its own, since in SQL comparing null with '' is not true.
  if (esp.contains(QStringLiteral("Sem Lote"))) m.condicao(QStringLiteral("(%1.loteconta='' or %1.loteconta is null)").arg(T));
  if (esp.contains(QStringLiteral("Com Lote"))) m.condicao(T + QStringLiteral(".loteconta<>''"));
  {
    // The three kinds are alternatives and end up in one parenthesised group: Normal and
    // Distribuído ticked together accept a row of either kind.
    QStringList partes;
    if (esp.contains(QStringLiteral("Normal"))) {
      partes << T + QStringLiteral(".tipoLancamento='NORMAL'");
      m.descricao(QStringLiteral(" (Tipo=Normal)"));
    }
    if (esp.contains(QStringLiteral("Distribuído"))) {
      partes << u' ' + T + QStringLiteral(".tipoLancamento='DISTRIBUIDO'");
      m.descricao(QStringLiteral(" (Tipo=Distribuido)"));
    }
    if (esp.contains(QStringLiteral("Distribuidor"))) {
      partes << u' ' + T + QStringLiteral(".tipoLancamento='DISTRIBUIDOR'");
      m.descricao(QStringLiteral(" (Tipo=Distribuidor)"));
    }
    if (!partes.isEmpty()) m.condicao(u'(' + partes.join(QStringLiteral(" or ")) + u')');
  }
  // Searches anywhere in the document: "123" finds "OS-00123" too.
  if (texto(V.Documento)) {
    m.condicao(T + QStringLiteral(".Documento like ") + m.valor(u'%' + V.Documento + u'%'));
    m.descricao(QStringLiteral(" (Doc=") + V.Documento + u')');
  }
  {
    // The value range, on the expected amount of the open kinds, else the paid.
    const bool previsto =
        C.Tipo == TipoConta::Pagar || C.Tipo == TipoConta::Receber || C.Tipo == TipoConta::ComissaoPagar;
    // An open entry is judged by the expected amount. The other kinds, such as Pagas or Recebido,
    // go by the amount paid, and the word in the description follows the same choice.
    const QString coluna = T + (previsto ? QStringLiteral(".ValorPrevisto") : QStringLiteral(".ValorReal"));
    const QString palavra = previsto ? QStringLiteral("Previsto") : QStringLiteral("Real");
    // The symbol serves the description only; the bound amounts carry none.
    const QString cur = C.Simbolo.trimmed().isEmpty() ? QStringLiteral("R$") : C.Simbolo;
    // Each bound typed in the form the message shows ("312875,34"): any other
    // text ("12.50") is refused, never reread as another amount.
    auto valido = [](const QString& Texto) {
      // The point is tested before the number reader sees the text. A blank bound is valid and
      // simply asks nothing.
      return Texto.trimmed().isEmpty() || (!Texto.contains(u'.') && LeNumeroDigitado(Texto).Valido);
    };
    // A refused text counts as 0 so that the steps below can run on; whatever they add is cleared
    // at the end.
    auto lido = [&valido](const QString& Texto) { return valido(Texto) ? LeNumeroDigitado(Texto).Valor : 0.0; };
    auto recusaValor = [&](const QString& Rotulo, const QString& Campo) {
      m.recusa(C.Apelido + u' ' + Rotulo + QStringLiteral(" está Incorreto, ") +
                   QStringLiteral("o Valor Padrão deve ser do tipo [312875,34] sem pontos e ") +
                   QStringLiteral("virgula apenas nos centavos, por favor Verifique."),
               Campo);
    };
    // Both bounds are checked, but when both are wrong the message for the lower one stays, as the
    // first refusal wins.
    if (!valido(V.MenorValor)) recusaValor(QStringLiteral(", o menor Valor"), QStringLiteral("FtMenorValor"));
    if (!valido(V.MaiorValor)) recusaValor(QStringLiteral(", o maior Valor"), QStringLiteral("FtMaiorValor"));
    const double menor = lido(V.MenorValor), maior = lido(V.MaiorValor);
    // Zero means that a bound was not given. "100,00" with an empty upper bound asks for at least
    // 100; "100,00" and "500,00" ask for the range with both ends included.
    if (menor > 0 && maior == 0) {
      m.condicao(coluna + QStringLiteral(">=") + m.valor(menor));
      m.descricao(QStringLiteral(" (") + palavra + u' ' + cur + QStringLiteral(" >=") + V.MenorValor + u')');
    } else if (maior > 0 && menor == 0) {
      m.condicao(coluna + QStringLiteral("<=") + m.valor(maior));
      m.descricao(QStringLiteral(" (") + palavra + u' ' + cur + QStringLiteral(" <=") + V.MaiorValor + u')');
    } else if (maior > 0 && menor > 0) {
      m.condicao(QStringLiteral("( %1<=%2 and  %1>=%3)").arg(coluna, m.valor(maior), m.valor(menor)));
      m.descricao(QStringLiteral(" (") + palavra + u' ' + cur + QStringLiteral(" >=") + V.MenorValor + u' ' + palavra + u' ' +
                  cur + QStringLiteral(" <=") + V.MaiorValor + u')');
    }
  }
  data(V.InicioEmissao, QStringLiteral("InicioEmissao"), QStringLiteral("a data Início da Emissão"),
       QStringLiteral("DataDocumento"), QStringLiteral(">="), QStringLiteral(" (Emissão>="), false);
  data(V.FimEmissao, QStringLiteral("FimEmissao"), QStringLiteral("a data Fim da Emissão"),
       QStringLiteral("DataDocumento"), QStringLiteral("<="), QStringLiteral(" (Emissão<="), false);
  // Shared by the criteria on activity, referrer and the customer's seller. They all use the key
  // "cliente", so the join appears once however many of them are filled.
  const QString juncaoCliente = JuncaoClienteDaEmpresaSql(T);
  // Some kinds of entry do not offer this filter; for those a text left in the field is ignored.
  if (texto(V.Atividade) && DadosDoTipoConta(C.Tipo).FiltroAtividade) {
    m.condicao(QStringLiteral("cliente.atividade=") + m.valor(V.Atividade));
    m.juncao(QStringLiteral("cliente"), juncaoCliente);
    m.descricao(QStringLiteral(" (Atividade=") + V.Atividade + u')');
  }
  if (texto(V.Registro)) {
    // The record number as typed; what is no whole number finds no record.
    m.condicao(T + QStringLiteral(".Recno=") + m.valor(InteiroDoTexto(V.Registro).value_or(0)));
    m.descricao(QStringLiteral(" (Registro=") + V.Registro + u')');
  }
  if (texto(V.NotaFiscal)) {
    m.condicao(T + QStringLiteral(".NF=") + m.valor(V.NotaFiscal));
    m.descricao(QStringLiteral(" (NF=") + V.NotaFiscal + u')');
  }
  if (texto(V.Indicacao)) {
    m.condicao(QStringLiteral("cliente.indicacao=") + m.valor(V.Indicacao));
    m.juncao(QStringLiteral("cliente"), juncaoCliente);
    m.descricao(QStringLiteral(" (Indicacao=") + V.Indicacao + u')');
  }
  // Only the first 14 characters of the document take part in the comparison with the number of
  // the sale or order.
  const QString numeroDoc = QStringLiteral("substring(%1.documento,1,14)").arg(T);
  if (texto(V.VendedorVenda)) {
    // The row's own sale: of its company, as another company numbers its sales alike.
    m.condicao(QStringLiteral("venda.vendedor like %1 and venda.numero=%2 and venda.empresa=%3.empresa")
                   .arg(m.valor(V.VendedorVenda + u'%'), numeroDoc, T));
    // The join ties the tables by customer alone; the sale's number and company are tied in the
    // condition above. Both parts are needed to reach a single sale.
    m.juncao(QStringLiteral("venda"), QStringLiteral("join venda on %1.cliente=venda.cliente").arg(T));
    m.descricao(QStringLiteral(" (Vendedor=") + V.VendedorVenda + u')');
  }
  if (texto(V.VendedorCliente)) {
    // The seller registered with the customer, not the seller of the sale handled above; the two
    // can be combined.
    comeca(QStringLiteral("cliente.vendedor"), V.VendedorCliente);
    m.juncao(QStringLiteral("cliente"), juncaoCliente);
    m.descricao(QStringLiteral(" (Vendedor=") + V.VendedorCliente + u')');
  }
  if (V.ChequeBranco) m.condicao(T + QStringLiteral(".numerodocumento=''"));
  if (texto(V.DocAuxiliar)) {
    comeca(T + QStringLiteral(".documentoauxiliar"), V.DocAuxiliar);
    m.descricao(QStringLiteral(" (Doc Aux=") + V.DocAuxiliar + u')');
  }
  // Partly paid entries: of 100 expected, 40 paid is taken, while 0 paid or the full 100 is not.
  if (esp.contains(QStringLiteral("Pago < Recebido"))) m.condicao(QStringLiteral("%1.valorreal<%1.valorprevisto and %1.valorreal>0").arg(T));
  if (texto(V.OperadorVenda)) {
    // The origin of the row's document: a service order, a production order or
    // a movement (their archive tables in the archive view).
    const QString prefixo = C.DocumentoAtual.left(3).toUpper();
    // One table is chosen for the whole list, by the document of its current row: "OS-00123" leads
    // to os, or to oshst in the archive view, and a document without a known prefix to venda or
    // movihst.
    QString origem = C.Arquivo ? QStringLiteral("movihst") : QStringLiteral("venda");
    if (prefixo == u"OS-") origem = C.Arquivo ? QStringLiteral("oshst") : QStringLiteral("os");
    else if (prefixo == u"PD-") origem = C.Arquivo ? QStringLiteral("prodhst") : QStringLiteral("producao");
    // The link needs the company besides the number, since companies number their documents
    // independently.
    const QString liga = QStringLiteral("%1=%2.numero and %3.empresa=%2.empresa").arg(numeroDoc, origem, T);
    QString cond = origem + QStringLiteral(".operador=") + m.valor(V.OperadorVenda);
    // The seller of the sale joined venda already: both criteria apply to that row.
    if (!m.juncao(origem, QStringLiteral("join %1 on %2").arg(origem, liga))) cond += QStringLiteral(" and ") + liga;
    m.condicao(cond);
    m.descricao(QStringLiteral(" (Operador venda=") + V.OperadorVenda + u')');
  }
  // The list clauses go behind the other conditions, although their values were bound first;
  // binding by name allows it.
  m.fecha(listas);
  FiltroContas r = m.f;
  // A refused filter must not run half built: with the conditions cleared Ativo() is false. The
  // refusal, the field to focus and the description stay.
  if (r.Recusado()) {
    r.Condicoes.clear();
    r.Juncoes.clear();
    r.Parametros.clear();
  }
  return r;
}
