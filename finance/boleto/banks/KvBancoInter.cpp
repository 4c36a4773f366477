/*
 * Writes the CNAB 400 remittance of bank 77, reads its CNAB 400 return, and builds the barcode's
 * free field and the fields printed on the slip. The header, detail and trailer methods append to
 * one shared string list and number their records from its size, so they must run in that order on
 * a list that starts empty. Reading goes the other way: the header is checked first, then each
 * detail line becomes a new title in the slip component's list. The 240 layout is refused by
 * exception. Return codes are turned into kinds by a small local table, while the other code
 * conversions go to the interbs2 functions.
 */
#include "finance/boleto/banks/KvBancoInter.h"

#include <cmath>

#include "finance/boleto/KvBanco.h"
#include "finance/boleto/KvBoleto.h"
#include "finance/boleto/KvRegistroCnab.h"
#include "finance/boleto/banks/KvCnabBancos.h"
#include "finance/boleto/banks/KvCodigosInterBS2.h"
#include "platform/KvArquivos.h"
#include "platform/KvSysUtils.h"

namespace kvboleto {

namespace {

// Covers only the codes read from a return. A code not listed here, such as 9, becomes
// toRetornoTipo290 in CodOcorrenciaToTipo, so a new line is needed before such a code gets a kind
// of its own.
const cnab::CodigoTipo kOcorrenciasInter[] = {
    {2, toRetornoEntradaConfirmada},
    {3, toRetornoEntradaRejeitada},
    {6, toRetornoLiquidacaoNormal},
    {7, toRetornoBaixaSimples},
};

// The text with single blanks between words and none around it.
QString espacosSimplesInter(const QString& Texto) { return Texto.simplified(); }

}  // namespace

TKvBancoInter::TKvBancoInter(TKvBanco* AOwner) : TKvBancoClass(AOwner) {
  // The widths agree with the fixed positions used below: agency 4, wallet 3 and own number 11 are
  // exactly the slices of the free field, so changing one here means changing MontarCampoLivre
  // too.
  Digito = 9;
  Nome = QStringLiteral("INTER");
  Numero = 77;
  TamanhoMaximoNossoNum = 11;
  TamanhoAgencia = 4;
  TamanhoConta = 9;
  TamanhoCarteira = 3;
  CodigosMoraAceitos = QStringLiteral("012");
}

bool TKvBancoInter::EscreveRemessa(TKvLayoutRemessa) const { return true; }

QString TKvBancoInter::DefineLocalPagamento() { return QStringLiteral("Pagavel em qualquer banco até o vencimento."); }

// An own number that cannot be read as an integer, or that is zero, is refused before the base
// class composes anything, so no barcode is made for a title still without its number.
QString TKvBancoInter::MontarCodigoBarras(const TKvTitulo& Titulo) {
  qint64 n = 0;
  if (!LeInteiro(SoDigitos(Titulo.NossoNumero()), n) || n == 0)
    throw EKvBoletoRecusa(QStringLiteral("Banco %1 Nosso Número não Informado").arg(Nome));
  return TKvBancoClass::MontarCodigoBarras(Titulo);
}

// The four slices fill the 25 positions with no gap: 4 of agency + 3 of wallet + 7 of beneficiary
// code + 11 of own number. The own number goes in whole, its last digit included, and no check
// digit is computed here.
QString TKvBancoInter::MontarCampoLivre(const TKvTitulo& Titulo) {
  const TKvCedente& c = Cedente();
  TRegistroCnab r = Registro(25, QStringLiteral("campo livre"), &Titulo);
  r.N(1, 4, c.Agencia(), QStringLiteral("a agência"))
      .N(5, 7, Titulo.Carteira(), QStringLiteral("a carteira"))
      .N(8, 14, c.CodigoCedente.trimmed(), QStringLiteral("o código do cedente"))
      .N(15, 25, Titulo.NossoNumero(), QStringLiteral("o nosso número"));
  return r.Texto();
}

// The check digit is not calculated: it is the last of the number's eleven digits, merely set
// apart by the dash. Own number 12345678901 prints as 1234567890-1.
QString TKvBancoInter::MontarCampoNossoNumero(const TKvTitulo& Titulo) {
  const TKvCedente& c = Cedente();
  const QString n = PreencheEsquerda(Titulo.NossoNumero(), 11);
  return c.Agencia() + c.AgenciaDigito + u'/' + Titulo.Carteira() + u'/' + n.left(10) + u'-' + n.right(1);
}

QString TKvBancoInter::MontarCampoCodigoCedente(const TKvTitulo&) {
  const TKvCedente& c = Cedente();
  return c.Agencia() + c.AgenciaDigito + u'/' + c.CodigoCedente;
}

QString TKvBancoInter::CalcularNomeArquivoRemessa() {
  const TKvBoleto& b = Boleto();
  // A file number of seven or more digits goes into the name as it is, and only shorter ones are
  // filled to seven.
  const QString numero = QString::number(b.NumeroArquivo);
  return CaminhoSistema(b.DirArqRemessa + QStringLiteral("/CI400_001_") +
                        (numero.size() >= 7 ? numero : PreencheEsquerda(numero, 7)) + QStringLiteral(".rem"));
}

// The cases are the ordinals of TKvTipoDesconto, so reordering that enumeration would change the
// codes sent without any build error. The order is not one to one: ordinal 2 gives "4", 3 gives
// "2" and 4 gives "3". Unlisted kinds give "0", no discount.
QString TKvBancoInter::CodigoDescontoInter(TKvTipoDesconto Tipo) {
  switch (int(Tipo)) {
    case 1: return QStringLiteral("1");
    case 2: return QStringLiteral("4");
    case 3: return QStringLiteral("2");
    case 4: return QStringLiteral("3");
    case 5: return QStringLiteral("5");
    case 6: return QStringLiteral("6");
    default: return QStringLiteral("0");
  }
}

// The record number is the literal 000001, which holds only while the header is the first line of
// the list; the details then count on from 2.
void TKvBancoInter::GerarRegistroHeader400(int NumeroRemessa, QStringList& Remessa) {
  TRegistroCnab r = Registro(400, QStringLiteral("header"));
  r.L(1, 11, QStringLiteral("01REMESSA01"))
      .A(12, 26, QStringLiteral("COBRANCA"))
      .Brancos(27, 46)
      .A(47, 76, Cedente().Nome)
      .N(77, 79, Numero, QStringLiteral("o número do banco"))
      .A(80, 94, QStringLiteral("INTER"))
      .Data(95, 100, Boleto().Agora(), QStringLiteral("ddmmyy"))
      .Brancos(101, 110)
      .N(111, 117, NumeroRemessa, QStringLiteral("o número da remessa"))
      .Brancos(118, 394)
      .L(395, 400, QStringLiteral("000001"));
  Remessa.append(MaiusculasAZ(r.Texto()));
}

void TKvBancoInter::GerarRegistroTransacao400(TKvTitulo& Titulo, QStringList& Remessa) {
  const TKvCedente& c = Cedente();
  const TKvSacado& s = Titulo.Sacado;
  const bool multa = Titulo.PercentualMulta > 0;
  // Taking the percentage of 100 gives a number with two implied decimals that serves both
  // readings of the fine: 2 becomes 200, which is 2.00 in the value field or 2.00% in the
  // percentage field.
  const qint64 centesimosMulta = CentavosDoPercentual(Currency(100), Titulo.PercentualMulta);
  // The payment limit in days after the due date, when it is 30 or 60.
  int limite = 0;
  if (Titulo.DataLimitePagto > 0 && Titulo.Vencimento() > 0) {
    // Dates subtract to a number of days, and the rounding absorbs any time of day they carry. A
    // limit 30 days after the due date gives 30; one of 45 days leaves the field at zero.
    const int dias = int(std::llround(Titulo.DataLimitePagto - Titulo.Vencimento()));
    if (dias == 30 || dias == 60) limite = dias;
  }
  // "0" is no interest, "1" an amount per day and "2" a rate. The code also decides which of the
  // two interest fields of the detail gets the number; the other is written as zero.
  const QString codigoJuros = !(Titulo.ValorMoraJuros > 0)          ? QStringLiteral("0")
                              : Titulo.CodigoJuros == cjValorDia ? QStringLiteral("1")
                                                                 : QStringLiteral("2");
  const qint64 juros = Centavos(Titulo.ValorMoraJuros);
  const bool desconto = Titulo.ValorDesconto > 0 && Titulo.DataDesconto > 0;
  // Empty address parts would leave runs of blanks after the join, which are collapsed here so
  // they don't use up the 40 positions of the field.
  const QString endereco = espacosSimplesInter(SemAcentos(
      QStringList{s.Logradouro, s.Numero, s.Complemento, s.Bairro, s.Cidade, s.UF}.join(u' ')));
  QString mensagem;
  for (const QString& m : Titulo.Mensagem) mensagem += m + u' ';

  TRegistroCnab r = Registro(400, QStringLiteral("detalhe"), &Titulo);
  // The pieces must cover positions 1 to 400 without gap or overlap. The fine goes either to 67-79
  // as a value or to 80-83 as a percentage, never both, and position 66 says which. The last field
  // takes the list's size before this record is appended, so the first detail after the header is
  // number 2.
  r.L(1, 1, QStringLiteral("1"))
      .Brancos(2, 20)
      .L(21, 27, QStringLiteral("1120001"))
      .N(28, 37, SoDigitos(c.Conta()) + c.ContaDigito.trimmed(), QStringLiteral("a conta e o dígito"))
      .A(38, 62, Titulo.SeuNumero)
      .Brancos(63, 65)
      .L(66, 66, !multa ? QStringLiteral("0") : Titulo.MultaValorFixo ? QStringLiteral("1") : QStringLiteral("2"))
      .N(67, 79, multa && Titulo.MultaValorFixo ? centesimosMulta : 0, QStringLiteral("o valor da multa"))
      .N(80, 83, multa && !Titulo.MultaValorFixo ? centesimosMulta : 0, QStringLiteral("o percentual da multa"))
      .Data(84, 89, multa ? Titulo.DataMulta : 0, QStringLiteral("ddmmyy"))
      .Zeros(90, 100)
      .Brancos(101, 108)
      .L(109, 110, QStringLiteral("01"))
      .A(111, 120, Titulo.NumeroDocumento)
      .Data(121, 126, Titulo.Vencimento(), QStringLiteral("ddmmyy"))
      .Valor(127, 139, Titulo.ValorDocumento(), QStringLiteral("o valor do documento"))
      .N(140, 141, limite, QStringLiteral("os dias do limite de pagamento"))
      .Brancos(142, 147)
      .ADireita(148, 149,
                Titulo.EspecieDoc == u"DM" ? QStringLiteral("99") : cnab::EspecieNoCampo(r, 148, Titulo.EspecieDoc))
      .L(150, 150, QStringLiteral("N"))
      .Brancos(151, 159)
      .L(160, 160, codigoJuros)
      .N(161, 173, codigoJuros == u"1" ? juros : 0, QStringLiteral("o valor dos juros"))
      .N(174, 177, codigoJuros == u"2" ? juros : 0, QStringLiteral("a taxa dos juros"))
      .N(178, 183, DefineDataMoraJuros(Titulo, QStringLiteral("ddmmyy")), QStringLiteral("a data dos juros"))
      .L(184, 184, CodigoDescontoInter(Titulo.TipoDesconto))
      .Valor(185, 197, Titulo.ValorDesconto, QStringLiteral("o desconto"))
      .Zeros(198, 201)
      .Data(202, 207, desconto ? Titulo.DataDesconto : 0, QStringLiteral("ddmmyy"))
      .Valor(208, 220, Titulo.ValorAbatimento, QStringLiteral("o abatimento"))
      .L(221, 222, TipoSacadoToCodigo(Titulo))
      .N(223, 236, SoDigitos(s.CNPJCPF), QStringLiteral("o CNPJ/CPF do pagador"))
      .A(237, 276, SemAcentos(s.NomeSacado))
      .A(277, 316, endereco)
      .N(317, 324, SoDigitos(s.CEP), QStringLiteral("o CEP do pagador"))
      .A(325, 394, mensagem.left(70))
      .N(395, 400, Remessa.size() + 1, QStringLiteral("o número do registro"));
  Remessa.append(MaiusculasAZ(r.Texto()));
}

void TKvBancoInter::GerarRegistroTrailler400(QStringList& Remessa) {
  TRegistroCnab r = Registro(400, QStringLiteral("trailer"));
  // Must be written after the last detail. The count leaves out the header: with a header and
  // three details the list has 4 lines, so the count is 3 and the trailer's own number is 5.
  r.L(1, 1, QStringLiteral("9"))
      .N(2, 7, Remessa.size() - 1, QStringLiteral("a quantidade de registros"))
      .Brancos(8, 394)
      .N(395, 400, Remessa.size() + 1, QStringLiteral("o número do registro"));
  Remessa.append(MaiusculasAZ(r.Texto()));
}

QString TKvBancoInter::GerarRegistroHeader240(int) {
  throw EKvBoletoRecusa(QStringLiteral("Não permitido para o layout deste banco."));
}

void TKvBancoInter::LerRetorno240(const QStringList&) {
  throw EKvBoletoRecusa(QStringLiteral("Não permitido para o layout deste banco."));
}

// Needs at least one line, since the header is read straight from the first one.
void TKvBancoInter::LerRetorno400(const QStringList& Linhas) {
  TKvBoleto& b = Boleto();
  TKvCedente& c = b.Cedente;
  const ArquivoRetorno arquivo = NomeArquivoRetorno();
  const int ano = AnoAtual();
  const TLinhaRetorno h(Linhas.at(0), arquivo, 1);
  // The bank number is checked before the file date is set and the title list cleared, so a file
  // of another bank leaves the earlier contents in place. An unreadable number counts as -1 and is
  // refused as well.
  if (h.Inteiro(77, 3, -1) != Numero)
    throw EKvBoletoRecusa(b.NomeArqRetorno + QStringLiteral("não é um arquivo de retorno do ") + Nome);
  const QString nome = h.Aparado(47, 30);
  b.DataArquivo = h.Data(95, 6, ano);
  b.ListadeBoletos.Clear();
  // The account the beneficiary was set with, before a reading that takes the file's:
  // each detail names its title's account (with or without its digit), and a title of
  // another account (another company's return) settles nothing of this one.
  auto nomeada = [](const QString& Conta) {
    const QString t = Conta.trimmed();
    if (!SoTemDigitos(t)) return t.toUpper();
    const QString n = SemZerosEsquerda(t);
    return n == u"0" ? QString() : n;
  };
  QStringList nossasContas;
  // Both forms are kept because a detail may bring either: account 1234567 with digit 8 gives
  // "1234567" and "12345678". With no account set the list stays empty and the check in the loop
  // is skipped.
  if (const QString n = nomeada(SoDigitos(c.Conta())); !n.isEmpty())
    nossasContas << n << nomeada(SoDigitos(c.Conta()) + SoDigitos(c.ContaDigito));
  const QString contaDoCedente =
      c.Conta().trimmed() + (c.ContaDigito.trimmed().isEmpty() ? QString() : u'-' + c.ContaDigito.trimmed());
  // A date that is not one leaves the title's.
  auto data = [ano](const TLinhaRetorno& L, int De, TDateTime Atual) {
    if (L.Inteiro(De, 6, 0) == 0) return Atual;
    const TDateTime d = L.Data(De, 6, ano);
    return d > 0 ? d : Atual;
  };
  // The first and last lines are left out as header and trailer, so a file of two lines yields no
  // titles. The index plus one is the line's number in the file, counted from 1.
  for (int i = 1; i < Linhas.size() - 1; ++i) {
    const TLinhaRetorno l(Linhas.at(i), arquivo, i + 1);
    if (!l.Linha().startsWith(u'1')) continue;
    TKvTitulo* t = b.CriarTituloNaLista();
    // Compared with the accounts gathered before the loop, not with the beneficiary's current one,
    // which the block below may already have replaced from an earlier detail.
    if (const QString conta = nomeada(l.Texto(28, 10));
        !conta.isEmpty() && !nossasContas.isEmpty() && !nossasContas.contains(conta))
      l.RecusaLinha(28, 10,
                    QStringLiteral("a conta \"%1\" não é a do cedente (%2)")
                        .arg(TextoArquivoBanco(l.Aparado(28, 10)), contaDoCedente));
    // Runs for each detail, so the last one read decides the agency and account that remain.
    if (b.LeCedenteRetorno) {
      c.Nome = nome;
      c.SetAgencia(l.Texto(24, 4));
      c.SetConta(l.Texto(28, 10));
    }
    t->SeuNumero = l.Texto(38, 25);
    t->NumeroDocumento = l.Texto(98, 10);
    t->SetCarteira(l.Texto(87, 3));
    t->OcorrenciaOriginal.Tipo = CodOcorrenciaToTipo(int(l.Inteiro(90, 2, 0)));
    t->OcorrenciaOriginal.CodigoLido = cnab::CodigoLido(l, 90);
    t->DataOcorrencia = l.Data(92, 6, ano);
    t->EspecieDoc = QStringLiteral("DM");
    const TDateTime vencimento = data(l, 119, t->Vencimento());
    if (vencimento != t->Vencimento()) t->SetVencimento(vencimento);
    t->SetValorDocumento(l.Valor(125, 13));
    // The record's one amount at 160-172 serves as both the received and the paid value.
    t->ValorRecebido = l.Valor(160, 13);
    t->ValorPago = t->ValorRecebido;
    t->SetNossoNumero(l.Texto(71, 11));
    t->Sacado.NomeSacado = l.Texto(182, 40);
    t->Sacado.CNPJCPF = l.Aparado(227, 14);
    t->DataCredito = data(l, 173, t->DataCredito);
  }
}

// ---- Codes ----

TKvTipoOcorrencia TKvBancoInter::CodOcorrenciaToTipo(int Codigo) {
  return cnab::TipoOuOutro(kOcorrenciasInter, Codigo, toRetornoTipo290);
}
// The kind-to-code direction does not use the local table above, so a change to a return code
// there has to be checked against interbs2 as well.
QString TKvBancoInter::TipoOcorrenciaToCod(TKvTipoOcorrencia Tipo) { return interbs2::CodigoDoTipo(Tipo); }
QString TKvBancoInter::TipoOcorrenciaToDescricao(TKvTipoOcorrencia Tipo) { return interbs2::DescricaoDoTipo(Tipo); }
QString TKvBancoInter::CodMotivoRejeicaoToDescricao(TKvTipoOcorrencia Tipo, int Codigo) {
  return interbs2::MotivoDoTipo(Tipo, Codigo);
}
TKvTipoOcorrencia TKvBancoInter::CodOcorrenciaToTipoRemessa(int Codigo) {
  return interbs2::TipoRemessaDoCodigo(Codigo);
}

}  // namespace kvboleto
