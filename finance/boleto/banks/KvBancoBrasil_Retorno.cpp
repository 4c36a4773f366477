// The return readers of Banco do Brasil, shared with Banco da Amazônia: the CNAB 400
// readers of 6-digit (and shorter) and 7-digit agreements, and the CNAB 240 reader
// of segments T and U.
#include "finance/boleto/KvBanco.h"
#include "finance/boleto/KvBoleto.h"
#include "finance/boleto/KvRegistroCnab.h"
#include "finance/boleto/banks/KvBancoBrasil.h"

namespace kvboleto::bb {

namespace {

// Puts the bank's own-number width back however the reading ends.
class LarguraDeVoltaBB {
public:
  // Saves the width in force, then sets the one for the reading. The object must live as a named
  // local until the last title is filled: its destructor puts the old width back on a normal
  // return and also when an exception leaves the reader.
  LarguraDeVoltaBB(TKvBancoClass& Banco, int Durante) : banco_(Banco), antes_(Banco.TamanhoMaximoNossoNum) {
    Banco.TamanhoMaximoNossoNum = Durante;
  }
  ~LarguraDeVoltaBB() { banco_.TamanhoMaximoNossoNum = antes_; }
  // A copy would restore the width a second time, possibly after another reading had set its own.
  LarguraDeVoltaBB(const LarguraDeVoltaBB&) = delete;
  LarguraDeVoltaBB& operator=(const LarguraDeVoltaBB&) = delete;

private:
  TKvBancoClass& banco_;
  int antes_;
};

// The occurrence code as read; blanks read as "00".
QString codigoLidoBB(const TLinhaRetorno& Linha, int De) {
  const QString c = Linha.Texto(De, 2);
  return c.trimmed().isEmpty() ? QStringLiteral("00") : c;
}

// The file's text without leading zeros (all zeros give an empty text).
QString semZerosBB(const QString& Texto) {
  qsizetype i = 0;
  while (i < Texto.size() && Texto.at(i) == u'0') ++i;
  return Texto.mid(i);
}

// A convênio read without its padding, put back to the width of the bank's
// convênios (4, 6 or 7 digits) its digits need; longer or not digits: as read.
QString larguraDeConvenioBB(const QString& Convenio) {
  // Seven digits is the widest convênio handled, so the padding below cannot get a negative
  // length: "123" becomes "0123", "12345" becomes "012345" and "1234567" stays.
  if (Convenio.isEmpty() || !SoTemDigitos(Convenio) || Convenio.size() > 7) return Convenio;
  const int largura = Convenio.size() <= 4 ? 4 : Convenio.size() <= 6 ? 6 : 7;
  return QString(largura - Convenio.size(), u'0') + Convenio;
}

void naoEDoBancoBB(const TKvBoleto& Boleto, const TKvBancoClass& Banco) {
  throw EKvBoletoRecusa(Boleto.NomeArqRetorno + QStringLiteral("não é um arquivo de retorno do ") + Banco.Nome);
}

}  // namespace

QString DescricaoCodigoLido(TKvBancoClass& Banco, const QString& Codigo, Variante V) {
  qint64 n = 0;
  // LeDigitos must accept the text before n is used, and a code over 99 or without a known kind
  // gets no table lookup. The text also depends on the layout in force. Whatever fails here, or
  // finds an empty text, falls to the generic line that shows the code as read.
  if (LeDigitos(Codigo, n) && n <= 99 && Banco.CodOcorrenciaToTipo(int(n)) != toRetornoOutrasOcorrencias) {
    const QString d = DescricaoDoCodigo(int(n), Banco.KvBanco->KvBoleto()->LayoutRemessa, V);
    if (!d.isEmpty()) return d;
  }
  return Codigo + QStringLiteral(" - Ocorrência sem descrição");
}

// Keeps the configured spelling when both texts are the same number: "12345" read against "012345"
// gives "012345". A different number, or nothing configured, gives the trimmed text read.
// LerRetorno240 later measures the convênio's length, so the zeros kept here decide where it finds
// the own number.
QString ConvenioDoRetorno(const QString& Lido, const QString& Atual) {
  const QString lido = Lido.trimmed(), atual = Atual.trimmed();
  if (!atual.isEmpty() && SoTemDigitos(lido) && SoTemDigitos(atual) && semZerosBB(lido) == semZerosBB(atual)) return atual;
  return lido;
}

void LerRetorno400(TKvBancoClass& Banco, const QStringList& Linhas, bool Convenio7, Variante V,
                   const std::function<bool(const QString& Carteira)>& NossoNumero11) {
  TKvBoleto& b = *Banco.KvBanco->KvBoleto();
  TKvCedente& c = b.Cedente;
  const ArquivoRetorno arquivo(b.NomeArqRetorno, b.RecusasEmLeitura());
  const int ano = AnoDe(b.Agora());
  const LarguraDeVoltaBB largura(Banco, Convenio7 ? 20 : 11);

  const TLinhaRetorno h(Linhas.at(0), arquivo, 1);
  // The fallback of -1 matches no bank number, so an unreadable field is refused like a file of
  // another bank. This check and ValidarDadosRetorno come before the list is cleared, so a refused
  // header leaves the titles already loaded in place.
  if (h.Inteiro(77, 3, -1) != Banco.Numero) naoEDoBancoBB(b, Banco);
  const QString nome = h.Aparado(47, 30);
  const QString agencia = h.Aparado(27, 4);
  const QString digitoAgencia = h.Aparado(31, 1);
  const QString conta = h.Aparado(32, 8);
  const QString digitoConta = h.Aparado(40, 1);
  const QString convenio = Convenio7 ? h.Aparado(150, 7) : h.Aparado(41, 6);
  b.NumeroArquivo = int(h.Inteiro(101, 7, 0));
  b.DataArquivo = h.Data(95, 6, ano);
  Banco.ValidarDadosRetorno(agencia, conta, false, QString());
  if (b.LeCedenteRetorno) {
    c.Nome = nome;
    c.SetAgencia(agencia);
    c.AgenciaDigito = digitoAgencia;
    c.SetConta(conta);
    c.ContaDigito = digitoConta;
    c.CodigoCedente = convenio;
    c.Convenio = ConvenioDoRetorno(convenio, c.Convenio);
  }

  b.ListadeBoletos.Clear();
  for (int i = 1; i < Linhas.size() - 1; ++i) {
    const TLinhaRetorno l(Linhas.at(i), arquivo, i + 1);
    const QChar tipoRegistro = l.Linha().isEmpty() ? QChar() : l.Linha().at(0);
    // Details start with "1", and in the 7-digit layout also with "7". An empty line has a null
    // QChar and is passed over.
    if (tipoRegistro != u'1' && !(Convenio7 && tipoRegistro == u'7')) continue;
    TKvTitulo* t = b.CriarTituloNaLista();
    t->SeuNumero = l.Texto(Convenio7 ? 39 : 38, 25);
    t->NumeroDocumento = l.Texto(117, 10);
    const int k = int(l.Inteiro(109, 2, 0));
    const TKvTipoOcorrencia tipo = Banco.CodOcorrenciaToTipo(k);
    t->OcorrenciaOriginal.Tipo = tipo;
    t->OcorrenciaOriginal.CodigoLido = codigoLidoBB(l, 109);
    // For these codes the 7-digit layout keeps the two characters read ("06"), the shorter one the
    // bare number ("6").
    if ((k >= 5 && k <= 8) || k == 15 || k == 46) {
      t->CodigoLiquidacao = Convenio7 ? l.Texto(109, 2) : QString::number(k);
      t->CodigoLiquidacaoDescricao = Banco.TipoOcorrenciaToDescricao(tipo);
    }
    // Codes outside these ranges, such as 12, leave both reason lists empty. The two lists grow
    // together, so the same index gives a reason and its text.
    if ((k >= 2 && k <= 10) || (!Convenio7 && V == Variante::Brasil && k >= 85)) {
      const int de = Convenio7 ? 87 : 81;
      const int motivo = int(Convenio7 ? l.Inteiro(de, 2, 0) : l.InteiroEstrito(de, 2, QStringLiteral("o motivo")));
      t->MotivoRejeicaoComando.append(l.Texto(de, 2));
      t->DescricaoMotivoRejeicaoComando.append(Banco.CodMotivoRejeicaoToDescricao(tipo, motivo));
    }
    t->DataOcorrencia = l.Data(111, 6, ano);
    t->SetVencimento(l.Data(147, 6, ano));
    t->SetValorDocumento(l.Valor(153, 13));
    t->ValorIOF = l.Valor(215, 13);
    t->ValorAbatimento = l.Valor(228, 13);
    t->ValorDesconto = l.Valor(241, 13);
    t->ValorRecebido = l.Valor(254, 13);
    t->ValorMoraJuros = l.Valor(267, 13);
    t->ValorOutrosCreditos = l.Valor(280, 13);
    // The wallet must be set before the own number, because NossoNumero11 is asked with it. An
    // empty function is tested first, since calling it would throw, and means the eleven positions
    // 63 to 73; when the function answers false, the last five of them, 69 to 73, are taken.
    t->SetCarteira(l.Texto(107, 2));
    if (Convenio7)
      t->SetNossoNumero(l.Texto(71, 10));
    else if (!NossoNumero11 || NossoNumero11(t->Carteira()))
      t->SetNossoNumero(l.Texto(63, 11));
    else
      t->SetNossoNumero(l.Texto(69, 5));
    t->ValorDespesaCobranca = l.Valor(182, 7);
    t->ValorOutrasDespesas = l.Valor(189, 13);
    if (l.Inteiro(176, 6, 0) != 0) t->DataCredito = l.Data(176, 6, ano);
  }
}

void LerRetorno240(TKvBancoClass& Banco, const QStringList& Linhas, Variante V) {
  TKvBoleto& b = *Banco.KvBanco->KvBoleto();
  TKvCedente& c = b.Cedente;
  const ArquivoRetorno arquivo(b.NomeArqRetorno, b.RecusasEmLeitura());
  const int ano = AnoDe(b.Agora());
  const bool amazonia = V == Variante::Amazonia;

  const TLinhaRetorno h(Linhas.at(0), arquivo, 1);
  if (h.Inteiro(1, 3, -1) != Banco.Numero) naoEDoBancoBB(b, Banco);
  b.DataArquivo = h.Data(144, 8, ano);
  b.NumeroArquivo = int(h.Inteiro(158, 6, 0));
  const QString nome = h.Aparado(73, 30);
  const bool cpf = h.Texto(18, 1) == u"1";
  // A CPF sits at the right of the 14 positions from 19, so its 11 digits start at 22.
  const QString documento = SoDigitos(amazonia || !cpf ? h.Texto(19, 14) : h.Texto(22, 11));
  const QString convenio = semZerosBB(h.Aparado(33, amazonia ? 20 : 9)).trimmed();
  if (!amazonia)
    Banco.ValidarDadosRetorno(QString(), QString(), false, documento);
  else if (!b.LeCedenteRetorno && documento != SoDigitos(c.CNPJCPF()))
    throw EKvBoletoRecusa(QStringLiteral("CNPJ\\CPF do arquivo inválido"));
  if (amazonia || b.LeCedenteRetorno) c.TipoInscricao = cpf ? pFisica : pJuridica;
  if (b.LeCedenteRetorno) {
    c.Nome = nome;
    c.SetCNPJCPF(documento);
    // The file pads the convênio to nine digits: the one configured is kept when it
    // is the same number ("012345"), else it takes the width of a convênio of the
    // bank (4, 6 or 7 digits) its digits need.
    c.Convenio = ConvenioDoRetorno(larguraDeConvenioBB(convenio), c.Convenio);
    c.SetAgencia(h.Aparado(53, 5));
    c.AgenciaDigito = h.Aparado(58, 1);
    c.SetConta(h.Aparado(59, 12));
    c.ContaDigito = h.Aparado(71, 1);
  }

  b.ListadeBoletos.Clear();
  const LarguraDeVoltaBB largura(Banco, 20);
  // Measured after the header has been applied, because that may replace the convênio. With
  // nothing configured, "000012345" in the file becomes "12345" and then "012345", which counts as
  // six.
  const int tamanhoConvenio = int(c.Convenio.trimmed().size());
  // Holds the title opened by the latest T segment. A U segment completes that title, and one that
  // comes before the first T is skipped.
  TKvTitulo* t = nullptr;
  for (int i = 1; i < Linhas.size() - 1; ++i) {
    const TLinhaRetorno l(Linhas.at(i), arquivo, i + 1);
    if (l.Texto(8, 1) != u"3") continue;
    const QString segmento = l.Texto(14, 1);
    if (segmento == u"T") {
      t = b.CriarTituloNaLista();
      t->SeuNumero = l.Texto(106, 25);
      t->NumeroDocumento = l.Texto(59, 15);
      t->SetCarteira(l.Texto(58, 1));
      if (l.Texto(74, 8) != u"00000000") t->SetVencimento(l.Data(74, 8, ano));
      t->SetValorDocumento(l.Valor(82, 15));
      // Outside Amazônia the field starts at 38 with the convênio, and the own number follows it:
      // 38 + 4 = 42, 38 + 6 = 44, 38 + 7 = 45. A six-digit convênio with 17 characters filled is
      // the exception, so that test must come before the one for up to six. An empty convênio is
      // treated like one of four digits.
      QString nossoNumero;
      if (amazonia)
        nossoNumero = tamanhoConvenio == 6 ? l.Texto(44, 20) : l.Texto(38, 20);
      else if (tamanhoConvenio == 6 && l.Aparado(38, 20).size() == 17)
        nossoNumero = l.Texto(38, 17);
      else if (tamanhoConvenio <= 4)
        nossoNumero = l.Texto(42, 7);
      else if (tamanhoConvenio <= 6)
        nossoNumero = l.Texto(44, 5);
      else if (tamanhoConvenio == 7)
        nossoNumero = l.Texto(45, 10);
      else
        nossoNumero = l.Texto(38, 20);
      t->SetNossoNumero(nossoNumero);
      t->ValorDespesaCobranca = l.Valor(199, 15);
      const TKvTipoOcorrencia tipo = Banco.CodOcorrenciaToTipo(int(l.Inteiro(16, 2, 0)));
      t->OcorrenciaOriginal.Tipo = tipo;
      t->OcorrenciaOriginal.CodigoLido = codigoLidoBB(l, 16);
      // The reasons are two characters each, at 214, 216, 218, 220 and 222. Blanks are skipped,
      // but "00" is kept and looked up as reason 0.
      for (int m = 0; m < 5; ++m) {
        const QString motivo = l.Texto(214 + 2 * m, 2);
        if (motivo.trimmed().isEmpty()) continue;
        // "A1" to "A9" are the reasons 101 to 109 of the bank's table.
        int numero;
        if (!amazonia && motivo.size() == 2 && motivo.at(0) == u'A' && motivo.at(1) >= u'1' && motivo.at(1) <= u'9')
          numero = 100 + (motivo.at(1).unicode() - u'0');
        else
          numero = int(l.Inteiro(214 + 2 * m, 2, 0));
        t->MotivoRejeicaoComando.append(motivo);
        t->DescricaoMotivoRejeicaoComando.append(Banco.CodMotivoRejeicaoToDescricao(tipo, numero));
      }
    } else if (segmento == u"U" && t) {
      if (!amazonia) t->CodigoLiquidacao = l.Texto(16, 2);
      t->ValorMoraJuros = l.Valor(18, 15);
      t->ValorDesconto = l.Valor(33, 15);
      t->ValorAbatimento = l.Valor(48, 15);
      t->ValorIOF = l.Valor(63, 15);
      // Position 78 goes to a different field for each bank: ValorRecebido for Amazônia, ValorPago
      // otherwise, with ValorRecebido then coming from 93.
      if (amazonia) {
        t->ValorRecebido = l.Valor(78, 15);
      } else {
        t->ValorPago = l.Valor(78, 15);
        t->ValorRecebido = l.Valor(93, 15);
      }
      t->ValorOutrasDespesas = l.Valor(108, 15);
      t->ValorOutrosCreditos = l.Valor(123, 15);
      // Eight zeros stand for no date, so the title's own value is left untouched.
      if (l.Texto(138, 8) != u"00000000") t->DataOcorrencia = l.Data(138, 8, ano);
      if (l.Texto(146, 8) != u"00000000") t->DataCredito = l.Data(146, 8, ano);
    }
  }
}

}  // namespace kvboleto::bb
