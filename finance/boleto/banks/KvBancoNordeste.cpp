/*
 * Composes Banco do Nordeste's barcode and CNAB 400 remittance, and reads its CNAB 400 return into
 * the boleto's beneficiary and title list. Occurrence codes are delegated to TKvBancoHSBC after
 * this bank's own exceptions have been tested, so the exceptions must stay ahead of the
 * delegation. The own number's digit comes from one method and serves the printed number, the
 * barcode and the detail. Header and detail are appended to a shared list whose size gives the
 * record number, so the header goes first. Reading checks the bank number before it changes
 * anything, then the account, and then replaces the titles.
 */
#include "finance/boleto/banks/KvBancoNordeste.h"

#include <cmath>

#include "finance/boleto/KvBanco.h"
#include "finance/boleto/KvBoleto.h"
#include "finance/boleto/KvMotivosRejeicao.h"
#include "finance/boleto/KvRegistroCnab.h"
#include "finance/boleto/banks/KvBancoHSBC.h"
#include "finance/boleto/banks/KvCnabBancos.h"
#include "platform/KvSysUtils.h"

namespace kvboleto {

namespace {

// The texts of the return's 77 error flags (positions 280 to 356), in order.
const char16_t* const kErrosNordeste[77] = {
    u"01-Falta valor do IOC.",
    u"02-Não permite desconto/ abatimento.",
    u"03-Código do serviço inválido",
    u"04-Novo vencimento igual/ menor que o da entrada.",
    u"05-Novo vencimento igual ao do Título.",
    u"06-Espécie Documento Inválida.",
    u"07-Espécie Documento Inexistente.",
    u"08-Tipo Operação Inválida.",
    u"09-Tipo Operação Inexistente.",
    u"10-Contrato Proibido para esta Carteira.",
    u"11-Falta Número do Contrato.",
    u"12-Proibido Informar Tipo de Conta.",
    u"13-Tipo de Conta do Contrato Inexistente.",
    u"14-Dígito de Contrato não confere.",
    u"15-Contrato Inexistente.",
    u"16-Data de Emissão Inválida.",
    u"17-Falta Valor do Título.",
    u"18-Vencimento Inválido.",
    u"19-Data Vencimento Anterior a Emissão.",
    u"20-Falta Vencimento Desconto.",
    u"21-Data Desconto Inválida.",
    u"22-Data Desconto Posterior ao Vencimento.",
    u"23-Falta Valor Desconto.",
    u"24-Falta Mora-1-Dia.",
    u"25-Banco/Agência Cobrador Inexistente.",
    u"26-BCO/AGE Cobrador não Cadastrado.",
    u"27-Código Pessoa Inválido.",
    u"28-Falta CEP, Banco e Agência Cobrador.",
    u"29-Falta Nome Sacado.",
    u"30-Falta Endereço.",
    u"31-Falta Cidade.",
    u"32-Falta Estado.",
    u"33-Estado Inválido.",
    u"34-Falta CPF/ CGC do Sacado.",
    u"35-Falta numeração - Bloquete emitido.",
    u"36-Título Pré-Numerado já Existente.",
    u"37-Dígito do Título Não Confere.",
    u"38-Proibido Protestar.",
    u"39-Proibido título pré-numerado p/ Correspondente.",
    u"40-Dígito Cliente/ Contrato com Erro.",
    u"41-Dígito Nosso Número com Erro.",
    u"42-Título Inexistente.",
    u"43-Título Liquidado.",
    u"44-Título Não Pode Ser Baixado.",
    u"45-Valor Nominal Incorreto.",
    u"46-Proibido Taxa – Multa p/ Correspondente.",
    u"47-Falta Tipo de Conta do Contrato.",
    u"48-Tipo de Conta Inexistente.",
    u"49-Dígito Contrato Não Confere.",
    u"50-Dígito do Título Não Confere.",
    u"51-Título Inexistente ou Liquidado.",
    u"52-Valor Abatimento Inválido.",
    u"53-Data Vencimento Inválida.",
    u"54-Estado Inválido.",
    u"55-Falta Tipo de Pessoa P/ Alteração de CGC/ CPF.",
    u"56-CPF/ CGC com Erro.",
    u"57-Data Emissão Inválida.",
    u"58-Data Vencimento Desconto Inválida.",
    u"59-Aceite Inválido para Espécie Documento.",
    u"60-Não Aceite Inválido para Espécie Documento.",
    u"61-Banco/ Agência Cobrador Inválido.",
    u"62-Limite Operacional Não Cadastrado.",
    u"63-Título já em situação de protesto.",
    u"64-Proibido alterar vencimento título descontado.",
    u"65-Proibido informar nosso número p/ cod. carteira.",
    u"66-Falta vencimento desconto-2.",
    u"67-Data desconto-2 inválida.",
    u"68-Data desconto-2 posterior ao vencimento.",
    u"69-Falta valor desconto-2.",
    u"70-Data vencimento desconto-2 inválida.",
    u"71-IOC maior que valor do título.",
    u"72-CEP não pertence ao Estado.",
    u"73-Seu número já existente.",
    u"74-Moeda Inválida para o tipo de Operação.",
    u"75-Moeda inexistente.",
    u"76-Nosso número/ dígito com erro.",
    u"77-Dias vencidos superior ao prazo de devolução.",
};

// Searched by the abbreviation on the title. One that is not listed gives a null pointer, which
// the detail tests before it makes a string of it.
const cnab::EspecieCodigo kEspeciesNordeste[] = {{"DM", "01"}, {"NP", "02"}, {"NS", "03"},
                                                 {"CS", "04"}, {"ND", "11"}, {"DS", "12"}};

// The first character of a digit, "0" when there is none.
QString primeiroDigitoNordeste(const QString& Digito) {
  // The digit's fields have one position, so a longer text is cut to its first character: " 12 "
  // gives "1".
  const QString d = Digito.trimmed();
  return d.isEmpty() ? QStringLiteral("0") : d.left(1);
}

}  // namespace

TKvBancoNordeste::TKvBancoNordeste(TKvBanco* AOwner) : TKvBancoClass(AOwner) {
  // TamanhoAgencia and TamanhoConta are also the widths LerRetorno400 uses to cut branch and
  // account out of the return's header, while the remittance has those positions fixed. Changing
  // one of them alone makes the two directions disagree.
  Numero = 4;
  Digito = 3;
  Nome = QStringLiteral("Banco do Nordeste");
  TamanhoMaximoNossoNum = 7;
  TamanhoAgencia = 4;
  TamanhoConta = 7;
  TamanhoCarteira = 2;
}

bool TKvBancoNordeste::EscreveRemessa(TKvLayoutRemessa Layout) const { return Layout == c400; }

// KvCalcDigito is a member that keeps its state between calculations, so it is cleared first and
// the highest weight set before Calcular; DigitoFinal is meaningful only afterwards. The number is
// passed as it stands, without a fill.
QString TKvBancoNordeste::CalcularDigitoVerificador(const TKvTitulo& Titulo) {
  KvCalcDigito.Limpar();
  KvCalcDigito.PesoFinal = 8;
  KvCalcDigito.Documento = Titulo.NossoNumero();
  KvCalcDigito.Calcular();
  return QString::number(KvCalcDigito.DigitoFinal());
}

QString TKvBancoNordeste::MontarCampoNossoNumero(const TKvTitulo& Titulo) {
  return Titulo.NossoNumero() + u'-' + CalcularDigitoVerificador(Titulo);
}

QString TKvBancoNordeste::MontarCampoCodigoCedente(const TKvTitulo&) {
  const TKvCedente& c = Cedente();
  return c.Agencia() + QStringLiteral(" / ") + c.Conta() + u'-' + c.ContaDigito;
}

// Turns the wallet into the two-digit code of the barcode: "01" and "04" both become "21", "02"
// and "05" become "41". Whatever is not listed passes unchanged, so a wallet already given as "21"
// stays "21". The comparison is exact, which makes "1" and "01" different wallets here.
QString TKvBancoNordeste::CodigoCarteira(const QString& Carteira) {
  if (Carteira == u"01" || Carteira == u"04") return QStringLiteral("21");
  if (Carteira == u"02" || Carteira == u"05") return QStringLiteral("41");
  if (Carteira == u"06") return QStringLiteral("31");
  if (Carteira == u"I") return QStringLiteral("51");
  return Carteira;
}

// The printed wallet takes the same translation as positions 39 and 40 of the barcode's body, so
// paper and barcode show one code.
QString TKvBancoNordeste::MontarCampoCarteira(const TKvTitulo& Titulo) { return CodigoCarteira(Titulo.Carteira()); }

QString TKvBancoNordeste::MontarCodigoBarras(const TKvTitulo& Titulo) {
  const TKvCedente& c = Cedente();
  // The body has 43 positions because the general digit is still missing: it is computed over the
  // whole body and can be inserted only afterwards. Positions 19 to 43 are the 25 of the free
  // field: branch 4, account 7 and its digit, own number 7 and its digit, wallet 2 and three
  // zeros.
  TRegistroCnab r = Registro(43, QStringLiteral("código de barras"), &Titulo);
  r.N(1, 3, Numero, QStringLiteral("o número do banco"))
      .L(4, 4, QStringLiteral("9"))
      .L(5, 8, CalcularFatorVencimento(Titulo.Vencimento()))
      .Valor(9, 18, Titulo.ValorDocumento(), QStringLiteral("o valor do documento"))
      .N(19, 22, SoDigitos(c.Agencia()), QStringLiteral("a agência"))
      .N(23, 29, SoDigitos(c.Conta()), QStringLiteral("a conta"))
      .N(30, 30, primeiroDigitoNordeste(c.ContaDigito), QStringLiteral("o dígito da conta"))
      .N(31, 37, Titulo.NossoNumero(), QStringLiteral("o nosso número"))
      .L(38, 38, CalcularDigitoVerificador(Titulo))
      .N(39, 40, CodigoCarteira(Titulo.Carteira()), QStringLiteral("a carteira"))
      .L(41, 43, QStringLiteral("000"));
  const QString corpo = r.Texto();
  // Puts the digit in fifth place, after the bank number and the "9", which gives 44 positions and
  // moves the due date factor from 5-8 to 6-9.
  return corpo.left(4) + CalcularDigitoCodigoBarras(corpo) + corpo.mid(4);
}

// ---- Codes: HSBC's, with the bank's changes ----

TKvTipoOcorrencia TKvBancoNordeste::CodOcorrenciaToTipo(int Codigo) {
  // Tested before HSBC's table, which would otherwise decide these codes. The three fall together
  // into one kind, so the kind alone no longer tells which code was read; the title keeps that in
  // CodigoLido.
  if (Codigo == 3 || Codigo == 31 || Codigo == 38) return toRetornoTipo206;
  if (Codigo == 51) return toRetornoEntradaRejeitada;
  return TKvBancoHSBC::TipoDoCodigo(Codigo);
}

// Not a strict inverse of CodOcorrenciaToTipo: two kinds of settlement share "02", so a code read
// back cannot tell them apart.
QString TKvBancoNordeste::TipoOcorrenciaToCod(TKvTipoOcorrencia Tipo) {
  if (Tipo == toRetornoEntradaRejeitada) return QStringLiteral("51");
  if (Tipo == toRetornoLiquidacaoConta || Tipo == toRetornoLiquidadoSemRegistro) return QStringLiteral("02");
  return TKvBancoHSBC::CodigoDoTipo(Tipo);
}

// Goes from kind to code to text, so the description follows the exceptions of both methods. A
// code that is not a number becomes 0 through toInt and is looked up as such.
QString TKvBancoNordeste::TipoOcorrenciaToDescricao(TKvTipoOcorrencia Tipo) {
  return TextoDoCodigoLido(TipoOcorrenciaToCod(Tipo).toInt());
}

QString TKvBancoNordeste::TextoDoCodigoLido(int Codigo) {
  // HSBC's texts, without those of the codes this bank does not send.
  if (Codigo == 3 || Codigo == 31 || Codigo == 38) return QString();
  // This list of exceptions mirrors the one in CodOcorrenciaToTipo; a code added to one belongs in
  // the other too, or kind and text would come from different banks' tables.
  if (Codigo == 51) return QStringLiteral("51-Entrada Rejeitada");
  return TKvBancoHSBC::TextoDoCodigo(Codigo);
}

// LerRetorno400 does not pass through here: it takes the reasons from the flags in the line, whose
// texts are in kErrosNordeste.
QString TKvBancoNordeste::CodMotivoRejeicaoToDescricao(TKvTipoOcorrencia Tipo, int Codigo) {
  return MotivoRejeicaoCompartilhado(Tipo, Codigo);
}

// Reads with HSBC's table, as the detail writes with HSBC's CodigoRemessaDoTipo, so both
// directions share one source.
TKvTipoOcorrencia TKvBancoNordeste::CodOcorrenciaToTipoRemessa(int Codigo) {
  return TKvBancoHSBC::TipoRemessaDoCodigo(Codigo);
}

// ---- CNAB 400 remittance ----

void TKvBancoNordeste::GerarRegistroHeader400(int, QStringList& Remessa) {
  // The remittance number is left unnamed because this header has no field for it: positions 101
  // to 394 are blank.
  const TKvCedente& c = Cedente();
  TRegistroCnab r = Registro(400, QStringLiteral("header"));
  // Branch at 27, account at 33 and its digit at 40 are the places from which LerRetorno400 reads
  // them in the return's header.
  r.L(1, 11, QStringLiteral("01REMESSA01"))
      .A(12, 26, QStringLiteral("COBRANCA"))
      .N(27, 30, SoDigitos(c.Agencia()), QStringLiteral("a agência"))
      .L(31, 32, QStringLiteral("00"))
      .N(33, 39, SoDigitos(c.Conta()), QStringLiteral("a conta"))
      .N(40, 40, primeiroDigitoNordeste(c.ContaDigito), QStringLiteral("o dígito da conta"))
      .Brancos(41, 46)
      .A(47, 76, c.Nome)
      .N(77, 79, Numero, QStringLiteral("o número do banco"))
      .A(80, 94, QStringLiteral("B. DO NORDESTE"))
      .Data(95, 100, Boleto().Agora(), QStringLiteral("ddmmyy"))
      .Brancos(101, 394)
      .L(395, 400, QStringLiteral("000001"));
  Remessa.append(MaiusculasAZ(r.Texto()));
}

// Writes one title as a line of 400 positions. A fine given in percent is rounded to
// ten-thousandths before it is cut to its whole part: 2.5 becomes 25000 and then 2, while
// 2.9999999 becomes 30000 and then 3, so a floating-point remainder does not cost a whole point.
void TKvBancoNordeste::GerarRegistroTransacao400(TKvTitulo& Titulo, QStringList& Remessa) {
  const TKvCedente& c = Cedente();
  const TKvSacado& s = Titulo.Sacado;
  // The fine as a percentage of the amount, its whole part; a fixed fine's share of
  // the amount is counted exactly, so that 5,60 on 80,00 is 7 and not 6.999...
  const qint64 multa = Titulo.MultaValorFixo
                           ? PercentualDoValor(Currency(Titulo.PercentualMulta), Titulo.ValorDocumento(), 1,
                                               TArredondaPercentual::Trunca)
                           : std::llround(Titulo.PercentualMulta * 10000.0) / 10000;
  // Position 108 follows from the beneficiary's settings and not from the title's own wallet. A
  // simple title is "1" when the bank issues the boleto and "4" otherwise, a linked one "2" or
  // "5", and every other kind is "I" whoever issues it.
  QString carteira;
  if (c.CaracTitulo == tcSimples)
    carteira = c.ResponEmissao == tbBancoEmite ? QStringLiteral("1") : QStringLiteral("4");
  else if (c.CaracTitulo == tcVinculada)
    carteira = c.ResponEmissao == tbBancoEmite ? QStringLiteral("2") : QStringLiteral("5");
  else carteira = QStringLiteral("I");
  const QString especie = Titulo.EspecieDoc.trimmed();
  const char* codigoEspecie = cnab::CodigoDaEspecie(kEspeciesNordeste, especie);
  // One filled instruction is enough for both to be written as numbers; with both blank the four
  // positions get "0000" in one piece.
  const bool instrucoes = !Titulo.Instrucao1.trimmed().isEmpty() || !Titulo.Instrucao2.trimmed().isEmpty();
  // A discount date before 1 January 2000 counts as not set and becomes 0. The discount's value is
  // written regardless of it.
  const TDateTime dataDesconto = Titulo.DataDesconto < EncodeDate(2000, 1, 1) ? 0 : Titulo.DataDesconto;

  TRegistroCnab r = Registro(400, QStringLiteral("detalhe"), &Titulo);
  // The record is filled in several statements because some positions depend on a condition, but
  // together they cover 1 to 400 in order. The fine has two positions, which hold whole
  // percentages up to 99. The discount's value stands twice, at 87 and at 180, and both must come
  // from the same field.
  r.L(1, 1, QStringLiteral("1"))
      .Brancos(2, 17)
      .N(18, 21, SoDigitos(c.Agencia()), QStringLiteral("a agência"))
      .L(22, 23, QStringLiteral("00"))
      .N(24, 30, SoDigitos(c.Conta()), QStringLiteral("a conta"))
      .N(31, 31, primeiroDigitoNordeste(c.ContaDigito), QStringLiteral("o dígito da conta"))
      .N(32, 33, multa, QStringLiteral("o percentual da multa"))
      .Brancos(34, 37)
      .A(38, 62, Titulo.SeuNumero)
      .N(63, 69, Titulo.NossoNumero(), QStringLiteral("o nosso número"))
      .L(70, 70, CalcularDigitoVerificador(Titulo))
      .Zeros(71, 86)
      .Valor(87, 99, Titulo.ValorDesconto, QStringLiteral("o desconto"))
      .Brancos(100, 107)
      .L(108, 108, carteira)
      .L(109, 110, TKvBancoHSBC::CodigoRemessaDoTipo(Titulo.OcorrenciaOriginal.Tipo))
      .A(111, 120, Titulo.NumeroDocumento)
      .Data(121, 126, Titulo.Vencimento(), QStringLiteral("ddmmyy"))
      .Valor(127, 139, Titulo.ValorDocumento(), QStringLiteral("o valor do documento"))
      .Zeros(140, 146)
      .Brancos(147, 147)
      .A(148, 149, codigoEspecie ? QString::fromLatin1(codigoEspecie) : cnab::EspecieNoCampo(r, 148, especie))
      .L(150, 150, Titulo.Aceite == atSim ? QStringLiteral("S") : QStringLiteral("N"))
      .Data(151, 156, Titulo.DataDocumento, QStringLiteral("ddmmyy"));
  // Both branches cover exactly 157 to 160, so the fields after them start at 161 either way.
  if (instrucoes)
    r.N(157, 158, Titulo.Instrucao1.trimmed(), QStringLiteral("a instrução 1"))
        .N(159, 160, Titulo.Instrucao2.trimmed(), QStringLiteral("a instrução 2"));
  else r.L(157, 160, QStringLiteral("0000"));
  // A payer who is neither a natural nor a legal person is written as "99". Just the first message
  // of the title has room in the record, and value(0) gives an empty text when there is none.
  r.Valor(161, 173, Titulo.ValorMoraJuros, QStringLiteral("os juros"))
      .Data(174, 179, dataDesconto, QStringLiteral("ddmmyy"))
      .Valor(180, 192, Titulo.ValorDesconto, QStringLiteral("o desconto"))
      .Valor(193, 205, Titulo.ValorIOF, QStringLiteral("o IOF"))
      .Valor(206, 218, Titulo.ValorAbatimento, QStringLiteral("o abatimento"))
      .L(219, 220,
         s.Pessoa == pFisica     ? QStringLiteral("01")
         : s.Pessoa == pJuridica ? QStringLiteral("02")
                                 : QStringLiteral("99"))
      .N(221, 234, SoDigitos(s.CNPJCPF), QStringLiteral("o CNPJ/CPF do pagador"))
      .A(235, 274, s.NomeSacado)
      .A(275, 314, s.Logradouro + u' ' + s.Numero)
      .A(315, 326, s.Complemento)
      .N(327, 334, SoDigitos(s.CEP), QStringLiteral("o CEP do pagador"))
      .A(335, 349, s.Cidade)
      .A(350, 351, s.UF)
      .A(352, 391, Titulo.Mensagem.value(0));
  // Without a protest period, zero or negative, the field gets "99" and not zeros.
  if (Titulo.DiasDeProtesto > 0) r.N(392, 393, Titulo.DiasDeProtesto, QStringLiteral("os dias de protesto"));
  else r.L(392, 393, QStringLiteral("99"));
  // With the header alone in the list its size is 1, so the first detail is number 2. A title's
  // line must therefore be appended before the next one is composed.
  r.L(394, 394, QStringLiteral("0")).N(395, 400, Remessa.size() + 1, QStringLiteral("o número do registro"));
  Remessa.append(MaiusculasAZ(r.Texto()));
}

// ---- CNAB 400 return ----

void TKvBancoNordeste::LerRetorno400(const QStringList& Linhas) {
  // Reads the header, takes the beneficiary's document from the second line, checks both against
  // the account, and then makes a title of each detail line. The list needs at least one line,
  // because the header is fetched with at(0), which requires a valid index.
  TKvBoleto& b = Boleto();
  TKvCedente& c = b.Cedente;
  // The file's identification goes into each line object together with a line number counted from
  // 1.
  const ArquivoRetorno arquivo = NomeArquivoRetorno();
  const int ano = AnoAtual();
  const TLinhaRetorno h(Linhas.at(0), arquivo, 1);
  // The fallback of -1 can never equal the bank's number, so a header without a readable number is
  // rejected too. The test precedes every assignment, so a file of another bank leaves the boleto
  // as it was.
  if (h.Inteiro(77, 3, -1) != Numero)
    throw EKvBoletoRecusa(b.NomeArqRetorno + QStringLiteral("não é um arquivo de retorno do ") + Nome);
  // With the sizes set in the constructor the branch is read from 27 to 30 and the account from 33
  // to 39, just before its digit at 40.
  const QString nome = h.Aparado(47, 30);
  const QString agencia = h.Aparado(27, TamanhoAgencia);
  const QString conta = h.Aparado(33, TamanhoConta);
  const QString digitoConta = h.Texto(40, 1);
  b.NumeroArquivo = int(h.Inteiro(109, 5, 0));
  // A day of "00" means that the field has no date; the earlier value then stays, and the same
  // holds for the credit date.
  if (h.Texto(95, 2) != u"00") b.DataArquivo = h.Data(95, 6, ano);
  if (h.Texto(120, 2) != u"00") b.DataCreditoLanc = h.Data(120, 6, ano);
  // The header gives no document, so it is taken from the line after it; value(1) yields an empty
  // text where at(1) would fail on a file of one line.
  const TLinhaRetorno segunda(Linhas.value(1), arquivo, 2);
  const qint64 inscricao = segunda.Inteiro(2, 2, 0);
  // The document's field runs from 4 to 17. With kind 11 the number is its last eleven positions,
  // 7 to 17; otherwise all fourteen are taken.
  const QString documento = inscricao == 11 ? segunda.Texto(7, 11) : segunda.Texto(4, 14);
  // The header names the beneficiary by his branch and account, the account's digit
  // in a place of its own.
  b.NomeiaContaRetorno(agencia, conta, digitoConta);
  ValidarDadosRetorno(agencia, conta, false, documento);
  c.Nome = nome;
  // The kind first, the document being validated as the kind it is.
  if (inscricao == 1 || inscricao == 11) c.TipoInscricao = pFisica;
  // Any kind other than 1, 11, 2 or 14 leaves the beneficiary's previous kind in place.
  if (inscricao == 2 || inscricao == 14) c.TipoInscricao = pJuridica;
  c.SetCNPJCPF(documento);
  c.SetAgencia(agencia);
  // No branch digit is read from the file, so "0" replaces the previous one, which might belong to
  // another branch.
  c.AgenciaDigito = QStringLiteral("0");
  c.SetConta(conta);
  c.ContaDigito = digitoConta;
  // The titles of an earlier reading go now, after the checks on bank and account, so the list
  // ends up holding this file's titles alone.
  b.ListadeBoletos.Clear();
  // Starts after the header and stops before the last line, the trailer; a file of two lines gives
  // no titles. The index counts from 0 and the reported line from 1, hence i + 1.
  for (int i = 1; i < Linhas.size() - 1; ++i) {
    const TLinhaRetorno l(Linhas.at(i), arquivo, i + 1);
    // Other kinds of record between header and trailer are passed over without creating a title.
    if (!l.Linha().startsWith(u'1')) continue;
    TKvTitulo* t = b.CriarTituloNaLista();
    t->SeuNumero = l.Texto(38, 25);
    t->NumeroDocumento = l.Texto(117, 10);
    const TKvTipoOcorrencia tipo = CodOcorrenciaToTipo(int(l.Inteiro(109, 2, 0)));
    t->OcorrenciaOriginal.Tipo = tipo;
    // The code is kept beside the kind because several codes share one kind: 3, 31 and 38 are
    // indistinguishable once translated.
    t->OcorrenciaOriginal.CodigoLido = cnab::CodigoLido(l, 109);
    // The error flags: each one set gives its text (the bank gives no reason code); a
    // settlement's credit date stands at 296-301.
    const bool liquidacao = tipo == toRetornoLiquidacaoNormal;
    // Flag n stands at position 279 + n, from 280 for the first to 356 for the 77th, and its text
    // at index n - 1. In a settlement, positions 296 to 301 are skipped because they hold a date:
    // a day of 11 would otherwise read as flags 17 and 18 and report a missing amount. Several
    // flags may be set, so the texts are appended.
    for (int n = 1; n <= 77; ++n) {
      const int posicao = 279 + n;
      if (liquidacao && posicao >= 296 && posicao <= 301) continue;
      if (l.Texto(posicao, 1) != u"1") continue;
      t->DescricaoMotivoRejeicaoComando.append(QString::fromUtf16(kErrosNordeste[n - 1]));
    }
    if (l.Texto(111, 2) != u"00") t->DataOcorrencia = l.Data(111, 6, ano);
    if (l.Texto(147, 2) != u"00") t->SetVencimento(l.Data(147, 6, ano));
    // The amounts are fields of thirteen positions; the last one ends at 279, right before the
    // error flags.
    t->SetValorDocumento(l.Valor(153, 13));
    t->ValorDespesaCobranca = l.Valor(176, 13);
    t->ValorOutrasDespesas = l.Valor(189, 13);
    t->ValorIOF = l.Valor(215, 13);
    t->ValorAbatimento = l.Valor(228, 13);
    t->ValorDesconto = l.Valor(241, 13);
    t->ValorRecebido = l.Valor(254, 13);
    t->ValorMoraJuros = l.Valor(267, 13);
    // Own number and wallet stand where the detail of the remittance writes them, at 63 and 108.
    // The digit at 70 is not read, since it can be computed from the number.
    t->SetNossoNumero(l.Texto(63, 7));
    t->SetCarteira(l.Texto(108, 1));
    // The kind is tested first because in other occurrences these positions are flags, not a date;
    // a field of zeros leaves the credit date unset.
    if (liquidacao && l.Inteiro(296, 6, 0) != 0) t->DataCredito = l.Data(296, 6, ano);
  }
}

}  // namespace kvboleto
