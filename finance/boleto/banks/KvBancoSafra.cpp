#include "finance/boleto/banks/KvBancoSafra.h"

#include <cmath>
#include <iterator>

#include "finance/boleto/KvBanco.h"
#include "finance/boleto/KvBoleto.h"
#include "finance/boleto/KvRegistroCnab.h"
#include "finance/boleto/banks/KvCnabBancos.h"
#include "platform/KvSysUtils.h"

namespace kvboleto {

namespace {

// Return codes and the kinds they read as.
const cnab::CodigoTipo kOcorrenciasSafra[] = {
    {2, toRetornoEntradaConfirmada},
    {3, toRetornoEntradaRejeitada},
    {4, toRetornoTransferenciaCarteiraEntrada},
    {5, toRetornoTransferenciaCarteiraBaixa},
    {6, toRetornoLiquidacaoNormal},
    {7, toRetornoLiquidacaoParcial},
    {9, toRetornoBaixaAutomatica},
    {10, toRetornoBaixadoConformeInstrucoesAgencia},
    {11, toRetornoSerArquivoTitulosPendentes},
    {12, toRetornoAbatimentoConcedido},
    {13, toRetornoAbatimentoCancelado},
    {14, toRetornoVencimentoAlterado},
    {15, toRetornoLiquidacaoCartorio},
    {16, toRetornoBaixadoEntregaFrancoPagamento},
    {17, toRetornoEntradaBorderoManual},
    {18, toRetornoConfirmacaoAltOutrosDados},
    {19, toRetornoConfirmacaoRecebimentoInstrucaoProtesto},
    {20, toRetornoConfirmacaoRecebimentoInstrucaoSustacaoProtesto},
    {21, toRetornoTransferenciaCedente},
    {23, toRetornoEntradaTituloCartorio},
    {40, toRetornoProtestadoBaixado},
    {41, toRetornoLiquidacaoAposBaixaTituloNaoRegistrado},
    {42, toRetornoRetiradoCartorioManutencaoCarteira},
    {43, toRetornoDespesaCartorio},
    {44, toRetornoAceiteTituloDdaSacado},
    {45, toRetornoNaoAceiteTituloDdaSacado},
    {51, toRetornoValorTituloAlterado},
    {52, toRetornoAcertoDataEmissao},
    {53, toRetornoAcertoCodEspecieDocto},
    {54, toRetornoConfirmacaoAlteracaoNumeroTituloDadoCedente},
    {60, toRetornoEqualizacaoVendor},
    {77, toRetornoAltInstrCobrJuros},
};

const cnab::TextoCodigo kDescricoesSafra[] = {
    {2, u"02-ENTRADA CONFIRMADA"},
    {3, u"03-ENTRADA REJEITADA"},
    {4, u"04-TRANSFERÊNCIA DE CARTEIRA (ENTRADA)"},
    {5, u"05-TRANSFERÊNCIA DE CARTEIRA (BAIXA)"},
    {6, u"06-LIQUIDAÇÃO NORMAL"},
    {7, u"07-LIQUIDAÇÃO PARCIAL"},
    {9, u"09-BAIXADO AUTOMATICAMENTE"},
    {10, u"10-BAIXADO CONFORME INSTRUÇÕES"},
    {11, u"11-TÍTULOS EM SER (PARA ARQUIVO MENSAL)"},
    {12, u"12-ABATIMENTO CONCEDIDO"},
    {13, u"13-ABATIMENTO CANCELADO"},
    {14, u"14-VENCIMENTO ALTERADO"},
    {15, u"15-LIQUIDAÇÃO EM CARTÓRIO"},
    {16, u"16-BAIXADO POR ENTREGA FRANCO DE PAGAMENTO"},
    {17, u"17-ENTRADA POR BORDERO MANUAL"},
    {18, u"18-ALTERACAO DE USO DO CEDENTE"},
    {19, u"19-CONFIRMAÇÃO DE INSTRUÇÃO DE PROTESTO"},
    {20, u"20-CONFIRMAÇÃO DE SUSTAR PROTESTO"},
    {21, u"21-TRANSFERÊNCIA DE CEDENTE"},
    {23, u"23-TÍTULO ENVIADO A CARTÓRIO"},
    {40, u"40-BAIXA DE TÍTULO PROTESTADO"},
    {41, u"41-LIQUIDAÇÃO DE TÍTULO BAIXADO"},
    {42, u"42-TÍTULO RETIRADO DO CARTÓRIO"},
    {43, u"43-DESPESA DE CARTÓRIO"},
    {44, u"44-ACEITE DO TÍTULO DDA PELO SACADO"},
    {45, u"45-NÃO ACEITE DO TÍTULO DDA PELO SACADO"},
    {51, u"51-VALOR DO TÍTULO ALTERADO"},
    {52, u"52-ACERTO DE DATA DE EMISSAO"},
    {53, u"53-ACERTO DE COD ESPECIE DOCTO"},
    {54, u"54-ALTERACAO DE SEU NUMERO"},
    {60, u"60-EQUALIZACAO VENDOR"},
    {77, u"77-ALT. INSTR. COBR. - JUROS"},
};

// Remittance occurrence codes, both ways; another kind is a registration ("01").
const cnab::CodigoTipo kInstrucoesSafra[] = {
    {2, toRemessaBaixar},           {4, toRemessaConcederAbatimento}, {5, toRemessaCancelarAbatimento},
    {6, toRemessaAlterarVencimento}, {7, toRemessaTipo35},            {8, toRemessaAlterarSeuNumero},
    {9, toRemessaProtestar},         {10, toRemessaTipo26},           {11, toRemessaTipo36},
    {16, toRemessaTipo37},           {31, toRemessaTipo38},
};

// Document kinds of the CNAB 400 detail; another text goes as it is.
const cnab::EspecieCodigo kEspeciesSafra[] = {{"DM", "01"}, {"NP", "02"}, {"NS", "03"}, {"RC", "05"}, {"DS", "09"}};

// The rejection reasons 1 to 99, by number; 115 apart.
const char16_t* const kMotivosSafra[] = {
    u"001-MOEDA INVÁLIDA",
    u"002-MOEDA INVÁLIDA PARA CARTEIRA",
    u"003-CARTEIRA TRÊS INVÁLIDA PARA TIPO DE MOEDA",
    u"004-TIPO DE IOF. INVÁLIDO PARA CPBRANÇA DE SEGUROS",
    u"005-TIPO DE IOF. INVÁLIDO PARA VALOR DE IOF (SEGUROS)",
    u"006-VALOR DE IOF INVÁLIDO (SEGUROS)",
    u"007-CEP NÃO CORRESPONDE UF",
    u"008-VALOR JUROS AO DIA MAIOR QUE 5% DO VALOR DO TÍTULO",
    u"009-USO EXCLUSIVO NÃO NUMÉRICO PARA COBRANÇA EXPRESS",
    u"010-SEU NÚMERO - NÃO NUMÉRICO PARA CHEQUE",
    u"011-NOSSO NÚMERO FORA DA FAIXA",
    u"012-CEP DE CIDADE INEXISTENTE",
    u"013 - CEP FORA DE FAIXA DA CIDADE",
    u"014 - UF INVALIDO PARA CEP DA CIDADE",
    u"015 - CEP ZERADO",
    u"016 - CEP NÃO CONSTA NA TABELA SAFRA",
    u"017 - CEP NÃO CONSTA TABELA BCO. CORRESPONDENTE",
    u"018 - DADOS DO CHEQUE NÃO NUMÉRICO",
    u"019 - PROTESTO IMPRATICÁVEL",
    u"020 - PRIMEIRA INSTRUÇÃO DE COBRANÇA INVALIDA",
    u"021 - SEGUNDA INSTRUÇÃO DE COBRANÇA INVÁLIDA",
    u"022 - SEGUNDA INSTR. (10) E TERCEIRA INSTR. INVALIDA",
    u"023 - TERCEIRA INSTRUÇÃO DE COBRANÇA INVÁLIDA",
    u"024 - DIGITO VERIFICADOR C1 INVÁLIDO",
    u"025 - DIGITO VERIFICADOR C2 INVÁLIDO",
    u"026 - CÓDIGO DE OPERAÇÃO/OCORRÊNCIA INVÁLIDO",
    u"027 - OPERAÇÃO INVÁLIDA PARA O CLIENTE",
    u"028 - NOSSO NÚMERO NÃO NUMÉRICO OU ZERADO",
    u"029 - NOSSO NÚMERO COM DÍGITO DE CONTROLE ERRADO",
    u"030 - VALOR DO ABATIMENTO NÃO NUMÉRICO OU ZERADO",
    u"031 - SEU NÚMERO EM BRANCO",
    u"032 - CÓDIGO DA CARTEIRA INVÁLIDO",
    u"033 - DIGITO VERIFICADOR C3 INVÁLIDO",
    u"034 - CÓDIGO DO TÍTULO INVÁLIDO",
    u"035 - DATA DE MOVIMENTO INVÁLIDA",
    u"036 - DATA DE EMISSÃO INVÁLIDA",
    u"037 - DATA DE VENCIMENTO INVÁLIDA",
    u"038 - DEPOSITÁRIA INVÁLIDA",
    u"039 - DEPOSITÁRIA INVÁLIDA PARA O CLIENTE",
    u"040 - DEPOSITÁRIA NÃO CADASTRADA NO BANCO",
    u"041 - CÓDIGO DE ACEITE INVÁLIDO",
    u"042 - ESPÉCIE DE TÍTULO INVÁLIDO",
    u"043 - INSTRUÇÃO DE COBRANÇA INVÁLIDA",
    u"044 - VALOR DO TÍTULO NÃO NUMÉRICO OU ZERADO",
    u"045 - DATA DE OPERAÇÃO INVALIDA",
    u"046 - VALOR DE JUROS NÃO NUMÉRICO OU ZERADO",
    u"047 - DATA LIMITE PARA DESCONTO INVÁLIDA",
    u"048 - VALOR DO DESCONTO INVÁLIDO",
    u"049 - VALOR IOF. NÃO NUMÉRICO OU ZERADO (SEGUROS)",
    u"050 - ABATIMENTO COM VALOR PARA OPERAÇÃO \"01\" (Entrada de Título)",
    u"051 - CÓDIGO DE INSCRIÇÃO DO SACADO INVÁLIDO",
    u"052 - CÓDIGO DE INSCRIÇÃO / NÚMERO DE INSCRIÇÃO DO SACADO INVÁLIDO",
    u"053 - NÚMERO DE INSCRIÇÃO DO SACADO NÃO NUMÉRICO OU DÍGITO ERRADO",
    u"054 - NOME DO SACADO EM BRANCO",
    u"055 - ENDEREÇO DO SACADO EM BRANCO",
    u"056 - CLIENTE NÃO RECADASTRADO",
    u"057 - CLIENTE BLOQUEADO (quando operação de desconto e cliente sem número; de borderô disponível)",
    u"058 - PROCESSO DE CARTÓRIO INVÁLIDO",
    u"059 - ESTADO DO SACADO INVÁLIDO",
    u"060 - CEP / ENDEREÇO DIVERGEM DO CORREIO",
    u"061 - INSTRUÇÃO AGENDADA PARA AGÊNCIA",
    u"062 - OPERAÇÃO INVÁLIDA PARA A CARTEIRA",
    u"063 - Carteira inválida para Cobrança Direta",
    u"064 - TÍTULO INEXISTENTE (TFC)",
    u"065 - OPERAÇÃO / Título JÁ EXISTENTE",
    u"066 - TÍTULO JÁ EXISTE (TFC)",
    u"067 - DATA DE VENCIMENTO INVÁLIDA PARA PROTESTO",
    u"068 - CEP DO SACADO NÃO CONSTA NA TABELA",
    u"069 - PRAÇA NÃO ATENDIDA PELO SERVIÇO CARTÓRIO",
    u"070 - AGÊNCIA INVÁLIDA",
    u"071 - CLIENTE NÃO CADASTRADO",
    u"072 - TÍTULO JÁ EXISTE (COB)",
    u"073 - TAXA OPERAÇÃO NÃO NUMÉRICA OU ZERADA (VENDOR)",
    u"074 - TÍTULO FORA DE SEQÜÊNCIA",
    u"075 - TAXA DE OPERAÇÃO ZERADA (VENDOR)",
    u"076 - EQUALIZAÇÃO NÃO NUMÉRICA OU INVÁLIDA (VENDOR)",
    u"077 - TAXA NEGOCIADA NÃO NUMÉRICA OU ZERADA (VENDOR)",
    u"078 - TÍTULO INEXISTENTE (COB)",
    u"079 - OPERAÇÃO NÃO CONCLUÍDA",
    u"080 - TÍTULO JÁ Baixado",
    u"081 - TÍTULO NÃO DESCONTADO",
    u"082 - INTERVALO ENTRE DATA DE OPERAÇÃO E DATA VCTO MENOR QUE UM DIA",
    u"083 - PRORROGAÇÃO / ALTERAÇÃO DE VENCIMENTO INVÁLIDA",
    u"084 - MOVIMENTO IGUAL AO CADASTRO DE EXISTÊNCIA DO COB",
    u"085 - CÓDIGO OPERAÇÃO COM PCB INVÁLIDO (OPERAÇÃO INVÁLIDA P/ CARTEIRA)",
    u"086 - ABATIMENTO MAIOR QUE VALOR DO TÍTULO",
    u"087 - ALTERAÇÃO DE CARTÓRIO INVÁLIDA",
    u"088 - TÍTULO RECUSADO COMO GARANTIA (Sacado / Novo / Exclusivo Alçada comitê)",
    u"089 - ALTERAÇÃO DE DATA DE PROTESTO INVÁLIDA",
    u"090 - MODALIDADE DE VENDOR INVALIDO",
    u"091 - PCB CTO INVALIDA",
    u"092 - DATA DE OPERAÇÃO CTO INVÁLIDA",
    u"093 - BAIXA DE TÍTULO DE OUTRA AGÊNCIA",
    u"094 - ENTRADA TÍTULO COBRANÇA DIRETA INVÁLIDA",
    u"095 - BAIXA TÍTULO COBRANÇA DIRETA INVÁLIDA",
    u"096 - VALOR DO TÍTULO INVÁLIDO",
    u"097 - MOEDA INVÁLIDA PARA BANCO CORRESPONDENTE",
    u"098 - PCB DO TFC DIVERGEM DA PCB DO COB",
    u"099 - INCLUSÃO DE TERCEIRA MOEDA INVÁLIDA",
};
static_assert(std::size(kMotivosSafra) == 99);

// The last `Tamanho` characters of a text (all of a shorter one).
QString finalSafra(const QString& Texto, int Tamanho) { return Texto.right(Tamanho); }

}  // namespace

TKvBancoSafra::TKvBancoSafra(TKvBanco* AOwner) : TKvBancoClass(AOwner) {
  Numero = 422;
  Digito = 7;
  Nome = QStringLiteral("Banco Safra");
  TamanhoAgencia = 5;
  TamanhoConta = 8;
  TamanhoCarteira = 1;
  TamanhoMaximoNossoNum = 9;
  LayoutVersaoArquivo = 87;
  LayoutVersaoLote = 45;
}

bool TKvBancoSafra::EscreveRemessa(TKvLayoutRemessa Layout) const { return Layout == c400; }

QString TKvBancoSafra::CalcularDigitoVerificador(const TKvTitulo& Titulo) {
  KvCalcDigito.Limpar();
  KvCalcDigito.Documento = SoDigitos(Titulo.NossoNumero());
  KvCalcDigito.Calcular();
  const int resto = KvCalcDigito.RestoDigito();
  return resto == 0 ? QStringLiteral("1") : resto == 1 ? QStringLiteral("0") : QString::number(11 - resto);
}

QString TKvBancoSafra::MontarCampoNossoNumero(const TKvTitulo& Titulo) {
  TRegistroCnab r = Registro(9, QStringLiteral("nosso número"), &Titulo);
  return r.N(1, 9, finalSafra(SoDigitos(Titulo.NossoNumero()), 9), QStringLiteral("o nosso número")).Texto();
}

QString TKvBancoSafra::MontarCampoCodigoCedente(const TKvTitulo& Titulo) {
  const TKvCedente& c = Cedente();
  TRegistroCnab r = Registro(17, QStringLiteral("código do cedente"), &Titulo);
  return r.N(1, 5, finalSafra(SoDigitos(c.Agencia()), 5), QStringLiteral("a agência"))
      .L(6, 8, QStringLiteral(" / "))
      .N(9, 16, SoDigitos(c.Conta()), QStringLiteral("a conta"))
      .N(17, 17, SoDigitos(c.ContaDigito), QStringLiteral("o dígito da conta"))
      .Texto();
}

QString TKvBancoSafra::MontarCodigoBarras(const TKvTitulo& Titulo) {
  const TKvCedente& c = Cedente();
  TRegistroCnab r = Registro(43, QStringLiteral("código de barras"), &Titulo);
  r.N(1, 3, Numero, QStringLiteral("o número do banco"))
      .L(4, 4, QStringLiteral("9"))
      .L(5, 8, CalcularFatorVencimento(Titulo.Vencimento()))
      .Valor(9, 18, Titulo.ValorDocumento(), QStringLiteral("o valor do documento"))
      .L(19, 19, QStringLiteral("7"))
      .N(20, 24, finalSafra(SoDigitos(c.Agencia()), 5), QStringLiteral("a agência"))
      .N(25, 32, SoDigitos(c.Conta()), QStringLiteral("a conta"))
      .N(33, 33, SoDigitos(c.ContaDigito), QStringLiteral("o dígito da conta"))
      .N(34, 42, finalSafra(SoDigitos(Titulo.NossoNumero()), 9), QStringLiteral("o nosso número"))
      .L(43, 43, QStringLiteral("2"));
  const QString corpo = r.Texto();
  return corpo.left(4) + CalcularDigitoCodigoBarras(corpo) + corpo.mid(4);
}

// ---- Codes ----

TKvTipoOcorrencia TKvBancoSafra::CodOcorrenciaToTipo(int Codigo) {
  return cnab::TipoOuOutro(kOcorrenciasSafra, Codigo, toRetornoTipo206);
}

QString TKvBancoSafra::TipoOcorrenciaToCod(TKvTipoOcorrencia Tipo) {
  return cnab::CodigoOuOutro(kOcorrenciasSafra, Tipo, QStringLiteral("02"));
}

QString TKvBancoSafra::TipoOcorrenciaToDescricao(TKvTipoOcorrencia Tipo) {
  return cnab::DescricaoDoCodigo(kDescricoesSafra, TipoOcorrenciaToCod(Tipo));
}

QString TKvBancoSafra::CodMotivoRejeicaoToDescricao(TKvTipoOcorrencia Tipo, int Codigo) {
  if (Tipo != toRetornoEntradaRejeitada) return QString();
  if (Codigo >= 1 && Codigo <= 99) return QString::fromUtf16(kMotivosSafra[Codigo - 1]);
  if (Codigo == 115) return QStringLiteral("115 - ESPÉCIE DOC INVÁLIDO PARA MODAL/RAMO DE ATIVIDADE (RESERVADO CTO)");
  const QString n = QString::number(Codigo);
  return (Codigo >= 0 ? PreencheEsquerda(n, qMax(3, int(n.size()))) : n) + QStringLiteral(" - Outros Motivos");
}

TKvTipoOcorrencia TKvBancoSafra::CodOcorrenciaToTipoRemessa(int Codigo) {
  return cnab::TipoOuOutro(kInstrucoesSafra, Codigo, toRemessaRegistrar);
}

// ---- CNAB 400 remittance ----

void TKvBancoSafra::GerarRegistroHeader400(int NumeroRemessa, QStringList& Remessa) {
  const TKvCedente& c = Cedente();
  numeroRemessa_ = NumeroRemessa;
  qtdTitulos400_ = 0;
  centavosTotal400_ = 0;
  TRegistroCnab r = Registro(400, QStringLiteral("header"));
  r.L(1, 11, QStringLiteral("01REMESSA01"))
      .A(12, 26, QStringLiteral("COBRANCA"))
      .N(27, 31, finalSafra(SoDigitos(c.Agencia()), 5), QStringLiteral("a agência"))
      .N(32, 39, SoDigitos(c.Conta()), QStringLiteral("a conta"))
      .N(40, 40, SoDigitos(c.ContaDigito), QStringLiteral("o dígito da conta"))
      .Brancos(41, 46)
      .A(47, 76, c.Nome)
      .N(77, 79, Numero, QStringLiteral("o número do banco"))
      .A(80, 94, QStringLiteral("BANCO SAFRA"))
      .Data(95, 100, Boleto().Agora(), QStringLiteral("ddmmyy"))
      .Brancos(101, 391)
      .N(392, 394, NumeroRemessa, QStringLiteral("o número da remessa"))
      .L(395, 400, QStringLiteral("000001"));
  Remessa.append(MaiusculasAZ(r.Texto()));
}

void TKvBancoSafra::GerarRegistroTransacao400(const TKvTitulo& Titulo, QStringList& Remessa) {
  const TKvCedente& c = Cedente();
  const TKvSacado& s = Titulo.Sacado;
  TRegistroCnab r = Registro(400, QStringLiteral("detalhe"), &Titulo);
  const QString movimento = cnab::CodigoMovimento(kInstrucoesSafra, Titulo.OcorrenciaOriginal.Tipo);
  qint64 instrucao3 = 0;
  if (!LeInteiro(Titulo.Instrucao3.trimmed(), instrucao3)) instrucao3 = 0;
  const QString especie = Titulo.EspecieDoc.trimmed();
  const char* codigoEspecie = cnab::CodigoDaEspecie(kEspeciesSafra, especie);
  r.L(1, 1, QStringLiteral("1"))
      .L(2, 3, c.TipoInscricao == pFisica ? QStringLiteral("01") : QStringLiteral("02"))
      .N(4, 17, SoDigitos(c.CNPJCPF()), QStringLiteral("o CNPJ/CPF do cedente"))
      .N(18, 22, finalSafra(SoDigitos(c.Agencia()), 5), QStringLiteral("a agência"))
      .N(23, 30, SoDigitos(c.Conta()), QStringLiteral("a conta"))
      .N(31, 31, SoDigitos(c.ContaDigito), QStringLiteral("o dígito da conta"))
      .Brancos(32, 37)
      .A(38, 62, Titulo.SeuNumero)
      .N(63, 71, finalSafra(SoDigitos(Titulo.NossoNumero()), 9), QStringLiteral("o nosso número"))
      .Brancos(72, 101)
      .L(102, 102, QStringLiteral("0"))
      .L(103, 104, QStringLiteral("00"))
      .Brancos(105, 105)
      .N(106, 107, instrucao3, QStringLiteral("a instrução 3"))
      .Digito(108, Titulo.Carteira(), QStringLiteral("a carteira"))
      .L(109, 110, movimento)
      .A(111, 120, Titulo.NumeroDocumento)
      .Data(121, 126, Titulo.Vencimento(), QStringLiteral("ddmmyy"))
      .Valor(127, 139, Titulo.ValorDocumento(), QStringLiteral("o valor do documento"))
      .N(140, 142, Numero, QStringLiteral("o número do banco"))
      .L(143, 147, QStringLiteral("00000"))
      .ADireita(148, 149, codigoEspecie ? QString::fromLatin1(codigoEspecie) : especie.left(2))
      .L(150, 150, Titulo.Aceite == atSim ? QStringLiteral("A") : QStringLiteral("N"))
      .Data(151, 156, Titulo.DataDocumento, QStringLiteral("ddmmyy"))
      .N(157, 158, Titulo.Instrucao1.trimmed(), QStringLiteral("a instrução 1"))
      .N(159, 160, instrucao3 > 0 ? QStringLiteral("10") : Titulo.Instrucao2.trimmed(), QStringLiteral("a instrução 2"))
      .Valor(161, 173, Titulo.ValorMoraJuros, QStringLiteral("os juros"))
      .Data(174, 179, Titulo.DataDesconto, QStringLiteral("ddmmyy"))
      .Valor(180, 192, Titulo.ValorDesconto, QStringLiteral("o desconto"))
      .Valor(193, 205, Titulo.ValorIOF, QStringLiteral("o IOF"));
  // Positions 206-218: the fine an entry's instruction "16" asks for, else the rebate.
  const bool multa = movimento == u"01" && Titulo.PercentualMulta > 0 &&
                     (Titulo.Instrucao1.left(2) == u"16" || Titulo.Instrucao2.left(2) == u"16");
  if (multa)
    r.Data(206, 211, Titulo.DataMulta, QStringLiteral("ddmmyy"))
        .N(212, 215, std::llround(Titulo.PercentualMulta * 100.0), QStringLiteral("o percentual da multa"))
        .L(216, 218, QStringLiteral("000"));
  else
    r.Valor(206, 218, Titulo.ValorAbatimento, QStringLiteral("o abatimento"));
  r.L(219, 220, s.Pessoa == pFisica ? QStringLiteral("01") : s.Pessoa == pJuridica ? QStringLiteral("02") : QStringLiteral("03"))
      .N(221, 234, SoDigitos(s.CNPJCPF), QStringLiteral("o CNPJ/CPF do pagador"))
      .A(235, 274, s.NomeSacado)
      .A(275, 314, s.Logradouro + u' ' + s.Numero)
      .A(315, 324, s.Bairro)
      .Brancos(325, 326)
      .N(327, 334, SoDigitos(s.CEP), QStringLiteral("o CEP do pagador"))
      .A(335, 349, s.Cidade)
      .A(350, 351, s.UF)
      .A(352, 381, s.SacadoAvalista.NomeAvalista)
      .Brancos(382, 388)
      .L(389, 391, QStringLiteral("422"))
      .N(392, 394, numeroRemessa_, QStringLiteral("o número da remessa"))
      .N(395, 400, Remessa.size() + 1, QStringLiteral("o número do registro"));
  Remessa.append(r.Texto());
  ++qtdTitulos400_;
  centavosTotal400_ += Centavos(Titulo.ValorDocumento());
}

void TKvBancoSafra::GerarRegistroTrailler400(QStringList& Remessa) {
  TRegistroCnab r = Registro(400, QStringLiteral("trailer"));
  r.L(1, 1, QStringLiteral("9"))
      .Brancos(2, 368)
      .N(369, 376, qtdTitulos400_, QStringLiteral("a quantidade de títulos"))
      .Centavos(377, 391, centavosTotal400_, QStringLiteral("o valor total"))
      .N(392, 394, numeroRemessa_, QStringLiteral("o número da remessa"))
      .N(395, 400, Remessa.size() + 1, QStringLiteral("o número do registro"));
  Remessa.append(MaiusculasAZ(r.Texto()));
}

// ---- CNAB 400 return ----

void TKvBancoSafra::LerRetorno400(const QStringList& Linhas) {
  TKvBoleto& b = Boleto();
  TKvCedente& c = b.Cedente;
  const QString arquivo = b.NomeArqRetorno;
  const int ano = AnoAtual();
  const TLinhaRetorno h(Linhas.at(0), arquivo, 1);
  if (h.Inteiro(77, 3, -1) != Numero)
    throw EKvBoletoRecusa(arquivo + QStringLiteral("não é um arquivo de retorno do ") + Nome);
  const QString codigoEmpresa = h.Aparado(27, 14);
  const QString nome = h.Aparado(47, 30);
  const TLinhaRetorno segunda(Linhas.at(1), arquivo, 2);
  const QString agencia = segunda.Aparado(18, 5);
  const QString digitoAgencia = segunda.Aparado(22, 1);
  const QString conta = segunda.Aparado(23, TamanhoConta);
  const QString digitoConta = segunda.Texto(31, 1);
  b.DataArquivo = h.Data(95, 6, ano);
  b.NumeroArquivo = int(h.Inteiro(392, 3, 0));
  ValidarDadosRetorno(agencia, conta, false, QString());
  if (!b.LeCedenteRetorno && codigoEmpresa != QString(c.CodigoCedente).rightJustified(14, u'0'))
    throw EKvBoletoRecusa(QStringLiteral("Código da Empresa do arquivo inválido"));
  c.TipoInscricao = segunda.Inteiro(2, 2, 0) == 1 ? pFisica : pJuridica;
  if (b.LeCedenteRetorno) {
    try {
      c.SetCNPJCPF(segunda.Texto(4, 14));
    } catch (const EKvErro&) {
      // A document that does not validate leaves the beneficiary's as it was.
    }
    c.CodigoCedente = codigoEmpresa;
    c.Nome = nome;
    c.SetAgencia(agencia);
    c.AgenciaDigito = digitoAgencia;
    c.SetConta(conta);
    c.ContaDigito = digitoConta;
  }
  b.ListadeBoletos.Clear();
  for (int i = 1; i < Linhas.size() - 1; ++i) {
    const TLinhaRetorno l(Linhas.at(i), arquivo, i + 1);
    if (!l.Linha().startsWith(u'1')) continue;
    TKvTitulo* t = b.CriarTituloNaLista();
    t->SeuNumero = l.Texto(38, 25);
    t->SetNossoNumero(l.Texto(63, 9));
    const int codigo = int(l.Inteiro(109, 2, 0));
    t->OcorrenciaOriginal.Tipo = CodOcorrenciaToTipo(codigo);
    t->OcorrenciaOriginal.CodigoLido = cnab::CodigoLido(l, 109);
    t->SetCarteira(l.Texto(108, 1));
    t->DataOcorrencia = l.Data(111, 6, ano);
    if (codigo == 3) {
      t->MotivoRejeicaoComando.append(l.Texto(105, 3));
      t->DescricaoMotivoRejeicaoComando.append(
          CodMotivoRejeicaoToDescricao(toRetornoEntradaRejeitada, int(l.Inteiro(105, 3, 0))));
    }
    t->NumeroDocumento = l.Texto(117, 10);
    if (l.Texto(147, 2) != u"00") t->SetVencimento(l.Data(147, 6, ano));
    t->SetValorDocumento(l.Valor(153, 13));
    t->EspecieDoc = l.Texto(174, 2);
    t->ValorDespesaCobranca = l.Valor(176, 13);
    cnab::LeValores400(l, *t);
    if (l.Texto(296, 2) != u"00") t->DataCredito = l.Data(296, 6, ano);
  }
}

}  // namespace kvboleto
