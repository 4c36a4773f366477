#!/usr/bin/env python3
"""The reference of Caixa Econômica Federal (104), SICOB collection: its slips from the
bank's published rules (the own number with its wallet prefix and modulo-11 digit, the
free field of own number, branch and code, or of code, branch, "87" and a 14-digit own
number), its CNAB 400 (record "1" or "7") and CNAB 240 (segments P, Q, R) remittances
field by field, and CNAB 400 and 240 returns with every occurrence code of the bank and
one it does not list. Subcommands as ref_brasil.py's.
"""
import datetime

from boleto_ref import a, calc, centavos, data, digitos, fator_vencimento, maiusculas, monta, z
from ref_brasil import barras_de, cabeca_240, cents, principal, saida_boleto, seq
from ref_caixa import ESP240 as ESP240_CAIXA, depois, dias

# ---------------------------------------------------------------- codes

TIPOS240_SICOB = {2: 'toRetornoRegistroConfirmado',
                  3: 'toRetornoRegistroRecusado',
                  4: 'toRetornoTransferenciaCarteiraEntrada',
                  5: 'toRetornoTransferenciaCarteiraBaixa',
                  6: 'toRetornoLiquidado',
                  9: 'toRetornoBaixado',
                  12: 'toRetornoRecebimentoInstrucaoConcederAbatimento',
                  13: 'toRetornoRecebimentoInstrucaoCancelarAbatimento',
                  14: 'toRetornoRecebimentoInstrucaoAlterarVencimento',
                  17: 'toRetornoLiquidadoAposBaixaOuNaoRegistro',
                  19: 'toRetornoRecebimentoInstrucaoProtestar',
                  20: 'toRetornoRecebimentoInstrucaoSustarProtesto',
                  23: 'toRetornoEncaminhadoACartorio',
                  24: 'toRetornoRetiradoDeCartorio',
                  25: 'toRetornoBaixaPorProtesto',
                  26: 'toRetornoInstrucaoRejeitada',
                  27: 'toRetornoAlteracaoUsoCedente',
                  28: 'toRetornoDebitoTarifas',
                  30: 'toRetornoAlteracaoOutrosDadosRejeitada',
                  36: 'toRetornoConfirmacaoEmailSMS',
                  37: 'toRetornoEmailSMSRejeitado',
                  43: 'toRetornoEstornoProtesto',
                  44: 'toRetornoEstornoBaixaLiquidacao',
                  45: 'toRetornoRecebimentoInstrucaoAlterarDados',
                  51: 'toRetornoTituloDDAReconhecidoPagador',
                  52: 'toRetornoTituloDDANaoReconhecidoPagador',
                  53: 'toRetornoTituloDDARecusadoCIP'}
DESCRICOES240_SICOB = {2: '02-Entrada Confirmada',
                       3: '03-Entrada Rejeitada',
                       4: '04-Transferência de Carteira/Entrada',
                       5: '05-Transferência de Carteira/Baixa',
                       6: '06-Liquidação',
                       9: '09-Baixa',
                       12: '12-Confirmação Recebimento Instrução de Abatimento',
                       13: '13-Confirmação Recebimento Instrução de Cancelamento Abatimento',
                       14: '14-Confirmação Recebimento Instrução Alteração de Vencimento',
                       17: '17-Liquidação Após Baixa ou Liquidação Título Não Registrado',
                       19: '19-Confirmação Recebimento Instrução de Protesto',
                       20: '20-Confirmação Recebimento Instrução de Sustação/Cancelamento de Protesto',
                       23: '23-Remessa a Cartório',
                       24: '24-Retirada de Cartório e Manutenção em Carteira',
                       25: '25-Protestado e Baixado',
                       26: '26-Instrução Rejeitada',
                       27: '27-Confirmação do Pedido de Alteração de Outros Dados',
                       28: '28-Débito de Tarifas/Custas',
                       30: '30-Alteração de Dados Rejeitada',
                       36: '36-Confirmação de envio de e-mail/SMS',
                       37: '37-Envio de e-mail/SMS rejeitado',
                       43: '43-Estorno de Protesto/Sustação',
                       44: '44-Estorno de Baixa/Liquidação',
                       45: '45-Alteração de Dados',
                       51: '51-Título DDA reconhecido pelo sacado',
                       52: '52-Título DDA não reconhecido pelo sacado',
                       53: '53-Título DDA recusado pela CIP'}
TIPOS400_SICOB = {1: 'toRetornoRegistroConfirmado',
                  2: 'toRetornoBaixado',
                  3: 'toRetornoAbatimentoConcedido',
                  4: 'toRetornoAbatimentoCancelado',
                  5: 'toRetornoVencimentoAlterado',
                  6: 'toRetornoAlteracaoUsoCedente',
                  7: 'toRetornoPrazoProtestoAlterado',
                  8: 'toRetornoPrazoDevolucaoAlterado',
                  9: 'toRetornoDadosAlterados',
                  10: 'toRetornoAlteracaoReemissaoBloquetoConfirmada',
                  11: 'toRetornoAlteracaoOpcaoProtestoParaDevolucaoConfirmada',
                  12: 'toRetornoAlteracaoOpcaoDevolucaoParaProtestoConfirmada',
                  20: 'toRetornoTituloEmSer',
                  21: 'toRetornoLiquidado',
                  22: 'toRetornoLiquidadoEmCartorio',
                  23: 'toRetornoBaixadoPorDevolucao',
                  24: 'toRetornoBaixadoFrancoPagamento',
                  25: 'toRetornoBaixaPorProtesto',
                  26: 'toRetornoEncaminhadoACartorio',
                  27: 'toRetornoProtestoSustado',
                  28: 'toRetornoEstornoProtesto',
                  29: 'toRetornoProtestoOuSustacaoEstornado',
                  30: 'toRetornoRecebimentoInstrucaoAlterarDados',
                  31: 'toRetornoTarifaDeManutencaoDeTitulosVencidos',
                  32: 'toRetornoOutrasTarifasAlteracao',
                  33: 'toRetornoEstornoBaixaLiquidacao',
                  34: 'toRetornoTransferenciaCarteiraEntrada',
                  35: 'toRetornoTransferenciaCarteiraBaixa',
                  99: 'toRetornoRegistroRecusado'}
DESCRICOES400_SICOB = {1: '01-Entrada Confirmada',
                       2: '02-Baixa Confirmada',
                       3: '03-Abatimento Concedido',
                       4: '04-Abatimento Cancelado',
                       5: '05-Vencimento Alterado',
                       6: '06-Uso da Empresa Alterado',
                       7: '07-Prazo de Protesto Alterado',
                       8: '08-Prazo de Devolução Alterado',
                       9: '09-Alteração Confirmada',
                       10: '10-Alteração com Reemissão de Bloqueto Confirmada',
                       11: '11-Alteração da Opção de Protesto para Devolução',
                       12: '12-Alteração da Opção de Devolução para Protesto',
                       20: '20-Em Ser',
                       21: '21-Liquidação',
                       22: '22-Liquidação em Cartório',
                       23: '23-Baixa por Devolução',
                       24: '24-Baixa por Franco Pagamento',
                       25: '25-Baixa por Protesto',
                       26: '26-Título Enviado para Cartório',
                       27: '27-Sustação de Protesto',
                       28: '28-Estorno de Protesto',
                       29: '29-Estorno de Sustação de Protesto',
                       30: '30-Alteração de Título',
                       31: '31-Tarifa sobre Título Vencido',
                       32: '32-Outras Tarifas de Alteração',
                       33: '33-Estorno de Baixa / Liquidação',
                       34: '34-Transferência de Carteira/Entrada',
                       35: '35-Transferência de Carteira/Baixa',
                       99: '99-Rejeição do Título'}
NENHUM = "toTipoOcorrenciaNenhum"
PAGAMENTOS = {"240": {6, 17}, "400": {21, 22}}

# A few reasons of each list, the same in both layouts.
REJEICOES = {8: "08-Nosso número inválido.", 48: "48-CEP inválido.", 59: "59-Valor/Percentual da multa inválido."}
LIQUIDACOES = {3: "03-Liquidação no próprio Banco.", 9: "09-Comandada Banco.", 10: "10-Comandada Cliente Arquivo."}
TARIFAS = {3: "03-Tarifa de Sustação", 11: "11-Custas de Edital"}


def tipo_sicob(layout, cod):
    return (TIPOS240_SICOB if layout == "240" else TIPOS400_SICOB).get(cod, NENHUM)


def descricao_lida(layout, cod):
    descricoes = DESCRICOES240_SICOB if layout == "240" else DESCRICOES400_SICOB
    if cod in descricoes:
        return descricoes[cod]
    return z(cod, 2) + " - Ocorrência sem descrição"


def motivo_sicob(tipo, m):
    if tipo in ("toRetornoAlteracaoOutrosDadosRejeitada", "toRetornoInstrucaoRejeitada",
                "toRetornoRegistroConfirmado", "toRetornoRegistroRecusado"):
        return REJEICOES.get(m, "")
    if tipo in ("toRetornoBaixado", "toRetornoLiquidado", "toRetornoLiquidadoAposBaixaOuNaoRegistro"):
        return LIQUIDACOES.get(m, "")
    if tipo == "toRetornoDebitoTarifas":
        return TARIFAS.get(m, "")
    return ""


# ---------------------------------------------------------------- slips

def dv_caixa(texto):
    """The Caixa digit, as the bank publishes it: modulo 11 with weights 2 to 9 from the
    right, 11 minus the remainder, 0 for 10 and 11."""
    return calc(texto, 2, 9, 0, 1)[2]


def dv11(texto):
    """The standard modulo 11: 0 when the remainder is 0 or 1."""
    return calc(texto, 2, 9, 0, 0)[2]


def codigo11(ced):
    return z(int(digitos(ced["codigo"]) or 0), 11)


def agencia4(ced):
    return z(int(digitos(ced["agencia"])), 5)[-4:]


def eletronica(ced, t):
    return t["carteira"] == "SR" and (ced.get("convenio") or "")[:3] == "870" and \
        ced.get("tipo_carteira") == "eletronica"


def nosso_sicob(ced, t):
    n = seq(t)
    if t["carteira"] == "SR":
        return "8" + z(n, 14) if eletronica(ced, t) else "82" + z(n, 8)
    if t["carteira"] == "CS":
        return z(n, 10)
    return "9" + z(n, 9)


def codigo_carteira(c):
    return {"CS": 11, "CR": 12, "SR": 14, "DE": 41}.get(c, 11)


def campo_cedente(ced):
    cod = codigo11(ced)
    return agencia4(ced) + "." + cod[:3] + "." + cod[3:] + "-" + str(dv11(agencia4(ced) + cod))


def boleto_sicob(ced, t):
    nn = nosso_sicob(ced, t)
    dv = str(dv_caixa(nn))
    cod = codigo11(ced)
    livre = nn + agencia4(ced) + cod if len(nn) < 12 else cod[-5:] + agencia4(ced) + "87" + nn[-14:]
    corpo = "104" + "9" + fator_vencimento(t.get("vencimento")) + z(centavos(t["valor"]), 10) + livre
    saida = saida_boleto(barras_de(corpo), dv, nn + "-" + dv)
    saida["cedente"] = campo_cedente(ced)
    return saida


# ---------------------------------------------------------------- remittances, transcribed

ESP400 = {"DM": "01", "NP": "02", "NS": "03", "RC": "05", "LC": "08", "DS": "12", "ND": "13"}
ESP240 = ESP240_CAIXA[:22]  # SICOB's list stops at "PC"
EMISSAO240 = {"cliente": "22", "banco_emite": "11", "banco_reemite": "41", "banco_nao_reemite": "52"}
PESSOA = {"fisica": "1", "juridica": "2", "outras": "9", "nenhum": "0"}


def registros_400(d):
    ced, agora = d["cedente"], d["agora"]
    tipo = "01" if len(digitos(ced["cnpjcpf"])) == 11 else "02"
    recs = [[(1, 11, "01REMESSA01"), (12, 26, a("COBRANCA", 15)), (27, 42, z(digitos(campo_cedente(ced)), 16)),
             (43, 46, " " * 4), (47, 76, maiusculas(a(ced["nome"], 30))), (77, 79, "104"),
             (80, 94, a("C ECON FEDERAL", 15)), (95, 100, data(agora, "ddmmyy")), (101, 389, " " * 289),
             (390, 394, z(d["remessa"], 5)), (395, 400, "000001")]]
    for t in d["titulos"]:
        s = t["sacado"]
        cc = codigo_carteira(t["carteira"])
        if cc == 11 or (cc == 12 and ced.get("respon", "cliente") != "cliente"):
            nosso, dv = "0" * 10, " "
        else:
            nosso = nosso_sicob(ced, t)
            dv = str(dv_caixa(nosso))
        juros = data(t["data_juros"], "ddmmyy") if cents(t, "juros") > 0 and t.get("data_juros") else "000000"
        desc = "000000"
        if cents(t, "desconto") > 0:
            desc = "777777" if not t.get("data_desconto") or t["data_desconto"] <= "2000-01-01" else \
                data(t["data_desconto"], "ddmmyy")
        from decimal import Decimal, ROUND_HALF_EVEN
        multa = int((Decimal(t["valor"]) * Decimal(t.get("multa") or "0")).quantize(Decimal(1),
                                                                                     rounding=ROUND_HALF_EVEN))
        end = "%s, %s %s" % (s.get("logradouro", "").strip(), s.get("numero", "").strip(),
                             s.get("complemento", "").strip())
        msg = t.get("mensagem", [])
        recs.append([
            (1, 1, "7" if len((ced.get("convenio") or "").strip()) > 6 else "1"), (2, 3, tipo),
            (4, 17, z(digitos(ced["cnpjcpf"]), 14)), (18, 33, z(digitos(campo_cedente(ced)), 16)), (34, 35, "  "),
            (36, 37, "00"), (38, 62, maiusculas(a(t.get("seu_numero"), 25))), (63, 72, nosso), (73, 73, dv),
            (74, 76, "   "), (77, 106, maiusculas(a(msg[0] if msg else "", 30))), (107, 108, z(cc, 2)),
            (109, 110, "01"), (111, 120, maiusculas(a(t["documento"], 10))),
            (121, 126, data(t["vencimento"], "ddmmyy")), (127, 139, z(centavos(t["valor"]), 13)),
            (140, 142, "104"), (143, 147, "00000"), (148, 149, ESP400.get(t.get("especie", "DM"), "00")),
            (150, 150, "A" if t.get("aceite") else "N"), (151, 156, data(t.get("data_documento"), "ddmmyy")),
            (157, 158, z(int(t.get("instrucao1") or 0), 2) if depois(t, "data_protesto") else "07"),
            (159, 160, z(int(t.get("instrucao2") or 0), 2)), (161, 173, z(cents(t, "juros"), 13)),
            (174, 179, desc), (180, 192, z(cents(t, "desconto"), 13)), (193, 205, z(cents(t, "iof"), 13)),
            (206, 218, z(cents(t, "abatimento"), 13)),
            (219, 220, "01" if s.get("pessoa", "fisica") == "fisica" else "02"),
            (221, 234, z(digitos(s.get("cnpjcpf")) or 0, 14)), (235, 274, maiusculas(a(s["nome"], 40))),
            (275, 314, maiusculas(a(end, 40))), (315, 326, maiusculas(a(s.get("bairro"), 12))),
            (327, 334, digitos(s.get("cep")).rjust(8)), (335, 349, maiusculas(a(s.get("cidade", "").strip(), 15))),
            (350, 351, maiusculas(a(s.get("uf"), 2))), (352, 357, juros), (358, 367, z(multa, 10)),
            (368, 389, maiusculas(a(s["nome"], 22))), (390, 391, "00"),
            (392, 393, z(dias(t["vencimento"], t["data_protesto"]), 2) if depois(t, "data_protesto") else "00"),
            (394, 394, "1"), (395, 400, z(len(recs) + 1, 6))])
    recs.append([(1, 1, "9"), (2, 394, " " * 393), (395, 400, z(len(recs) + 1, 6))])
    return recs


def registros_240(d):
    ced, agora = d["cedente"], d["agora"]
    cnpj, ag5 = digitos(ced["cnpjcpf"]), z(int(digitos(ced["agencia"])), 5)
    cod = codigo11(ced)
    conta = cod[3:]
    d1, d2 = str(dv11(agencia4(ced) + cod)), str(dv11(conta))
    d3 = str(dv11(ag5 + conta))
    d3_longo = str(dv11(ag5 + z(int(conta), 12)))
    agdv = ced.get("agencia_digito") or "0"
    tipo = "1" if len(cnpj) == 11 else "2"
    recs = [[(1, 3, "104"), (4, 7, "0000"), (8, 8, "0"), (9, 17, " " * 9), (18, 18, tipo), (19, 32, cnpj.ljust(14, "0")),
             (33, 36, agencia4(ced)), (37, 47, cod), (48, 48, d1), (49, 52, " " * 4), (53, 57, ag5), (58, 58, agdv),
             (59, 70, z(conta, 12)), (71, 71, d2), (72, 72, d3), (73, 102, a(ced["nome"], 30)),
             (103, 142, a("CAIXA ECONOMICA FEDERAL", 40)), (143, 143, "1"), (144, 151, data(agora, "ddmmyyyy")),
             (152, 157, data(agora, "hhnnss")), (158, 163, z(d["remessa"], 6)), (164, 166, "030"),
             (167, 171, "0" * 5), (172, 191, " " * 20),
             (192, 211, a("REMESSA-TESTE" if d.get("homologacao") else "REMESSA-PRODUCAO", 20)), (212, 240, " " * 29)],
            [(1, 3, "104"), (4, 7, "0001"), (8, 8, "1"), (9, 9, "R"), (10, 11, "01"), (12, 13, "00"), (14, 16, "020"),
             (17, 17, " "), (18, 18, tipo), (19, 33, z(cnpj, 15)), (34, 37, agencia4(ced)), (38, 48, cod),
             (49, 49, d1), (50, 53, " " * 4), (54, 58, ag5), (59, 59, agdv), (60, 71, z(conta, 12)), (72, 72, d2),
             (73, 73, d3), (74, 103, a(ced["nome"], 30)), (104, 183, " " * 80), (184, 191, z(d["remessa"], 8)),
             (192, 199, data(agora, "ddmmyyyy")), (200, 207, "0" * 8), (208, 240, " " * 33)]]
    for i, t in enumerate(d["titulos"]):
        s = t["sacado"]
        av = s.get("avalista") or {}
        nn = nosso_sicob(ced, t)
        texto = nn + str(dv_caixa(nn))
        juros = cents(t, "juros") > 0
        venc = datetime.date.fromisoformat(t["vencimento"])
        amanha = (venc + datetime.timedelta(days=1)).strftime("%d%m%Y")
        multa = float(t.get("multa") or 0) > 0
        pessoa = s.get("pessoa", "fisica")
        esp = t.get("especie", "DM")
        cab = lambda k, seg: cabeca_240("104", 3 * i + k, seg, "01")
        recs.append(cab(1, "P") + [
            (18, 22, ag5), (23, 23, agdv), (24, 35, z(conta, 12)), (36, 36, d2), (37, 37, d3_longo),
            (38, 46, " " * 9), (47, 57, z(texto, 11)), (58, 58, "1"), (59, 59, "1"), (60, 60, "2"),
            (61, 62, EMISSAO240[ced.get("respon", "cliente")]), (63, 73, a(t["documento"], 11)), (74, 77, " " * 4),
            (78, 85, data(t["vencimento"], "ddmmyyyy")), (86, 100, z(centavos(t["valor"]), 15)), (101, 105, "00000"),
            (106, 106, "0"), (107, 108, z(ESP240.index(esp) + 1, 2) if esp in ESP240 else "99"),
            (109, 109, "A" if t.get("aceite") else "N"), (110, 117, data(t.get("data_documento"), "ddmmyyyy")),
            (118, 118, "1" if juros else "0"),
            (119, 126, (data(t["data_juros"], "ddmmyyyy") if t.get("data_juros") else amanha) if juros else "0" * 8),
            (127, 141, z(cents(t, "juros"), 15)), (142, 142, "1" if cents(t, "desconto") > 0 else "0"),
            (143, 150, data(t["data_desconto"], "ddmmyyyy") if cents(t, "desconto") > 0 and t.get("data_desconto")
             else "0" * 8),
            (151, 165, z(cents(t, "desconto"), 15)), (166, 180, z(cents(t, "iof"), 15)),
            (181, 195, z(cents(t, "abatimento"), 15)),
            (196, 220, a(t.get("seu_numero") if (t.get("seu_numero") or "").strip() else t["documento"], 25)),
            (221, 221, "1" if depois(t, "data_protesto") else "3"),
            (222, 223, z(dias(t["vencimento"], t["data_protesto"]), 2) if depois(t, "data_protesto") else "00"),
            (224, 224, "1" if depois(t, "data_baixa") else "2"),
            (225, 227, z(dias(t["vencimento"], t["data_baixa"]), 3) if depois(t, "data_baixa") else "000"),
            (228, 229, "09"), (230, 240, " " * 11)])
        recs.append(cab(2, "Q") + [
            (18, 18, PESSOA[pessoa]), (19, 33, z(0 if pessoa == "nenhum" else digitos(s.get("cnpjcpf")) or 0, 15)),
            (34, 73, a(s["nome"], 40)),
            (74, 113, a(" ".join([s.get("logradouro", ""), s.get("numero", ""), s.get("complemento", "")]), 40)),
            (114, 128, a(s.get("bairro"), 15)), (129, 136, z(digitos(s.get("cep")) or 0, 8)),
            (137, 151, a(s.get("cidade"), 15)), (152, 153, a(s.get("uf"), 2)),
            (154, 154, " " if pessoa == "nenhum" else PESSOA[pessoa]), (155, 169, z(digitos(av.get("cnpjcpf")) or 0, 15)),
            (170, 209, a(av.get("nome"), 40)), (210, 240, " " * 31)])
        recs.append(cab(3, "R") + [
            (18, 65, " " * 48), (66, 66, "2" if multa else "0"),
            (67, 74, (data(t["data_multa"], "ddmmyyyy") if t.get("data_multa") else amanha) if multa else "0" * 8),
            (75, 89, z(centavos(t.get("multa") or 0) if multa else 0, 15)), (90, 240, " " * 151)])
    T = len(d["titulos"]) + 1
    recs.append([(1, 3, "104"), (4, 7, "0001"), (8, 8, "5"), (9, 17, " " * 9), (18, 23, z(3 * T - 1, 6)),
                 (24, 46, "0" * 23), (47, 69, " " * 23), (70, 92, "0" * 23), (93, 240, " " * 148)])
    recs.append([(1, 3, "104"), (4, 7, "9999"), (8, 8, "9"), (9, 17, " " * 9), (18, 23, "000001"),
                 (24, 29, z(3 * T + 1, 6)), (30, 240, " " * 211)])
    return recs


# ---------------------------------------------------------------- returns

# The reason each code of the fixture carries (CNAB 400 positions 87-88 for codes 2 to
# 10, CNAB 240 segment T positions 214-215).
MOTIVOS = {"400": {2: "09", 3: "05"}, "240": {3: "48", 6: "03", 9: "10", 26: "17", 28: "03", 30: "59"}}


def codigos(layout):
    return sorted(TIPOS240_SICOB if layout == "240" else TIPOS400_SICOB) + [99 if layout == "240" else 77]


def retorno(layout, d):
    ced = d["cedente"]
    hoje = datetime.datetime.fromisoformat(d["agora"])
    cnpj = digitos(ced["cnpjcpf"])
    ag, ct = agencia4(ced), z(int(digitos(ced["conta"])), 8)
    linhas, esperado = [], []
    if layout == "400":
        linhas.append(monta([(1, 11, "02RETORNO01"), (12, 26, a("COBRANCA", 15)), (27, 30, ag),
                             (31, 31, ced["agencia_digito"]), (32, 39, ct), (40, 40, ced["conta_digito"]),
                             (41, 46, " " * 6), (47, 76, a(ced["nome"], 30)), (77, 79, "104"),
                             (80, 94, a("C ECON FEDERAL", 15)), (95, 100, hoje.strftime("%d%m%y")),
                             (101, 107, z(d["arquivo"], 7)), (108, 149, " " * 42), (150, 156, codigo11(ced)[-7:]),
                             (157, 394, " " * 238), (395, 400, "000001")], 400))
    else:
        linhas.append(monta([(1, 3, "104"), (4, 7, "0000"), (8, 8, "0"), (9, 17, " " * 9), (18, 18, "2"),
                             (19, 32, z(cnpj, 14)), (33, 52, " " * 20), (53, 57, z(ag, 5)), (58, 62, " " * 5),
                             (63, 70, ct), (71, 71, " "), (72, 72, ced["conta_digito"]), (73, 102, a(ced["nome"], 30)),
                             (103, 142, a("CAIXA ECONOMICA FEDERAL", 40)), (143, 143, "2"),
                             (144, 151, hoje.strftime("%d%m%Y")), (152, 157, "120000"),
                             (158, 163, z(d["arquivo"], 6)), (164, 240, " " * 77)], 240))
        linhas.append(monta([(1, 3, "104"), (4, 7, "0001"), (8, 8, "1"), (9, 17, "T01  020 "), (18, 18, "2"),
                             (19, 33, z(cnpj, 15)), (34, 199, " " * 166), (200, 207, hoje.strftime("%d%m%Y")),
                             (208, 240, " " * 33)], 240))
    for i, cod in enumerate(codigos(layout)):
        s = 100 + i
        venc = datetime.date(2025, 3, 10) + datetime.timedelta(days=i)
        valor = 10000 + 111 * i
        pago = valor + 50 if cod in PAGAMENTOS[layout] else 0
        tipo = tipo_sicob(layout, cod)
        mot = MOTIVOS[layout].get(cod, "00")
        mot_cod, mot_txt = [], []
        if layout == "400":
            if 2 <= cod <= 10:
                mot_cod, mot_txt = [mot], [motivo_sicob(tipo, int(mot))]
            linhas.append(monta([
                (1, 1, "7" if i % 2 else "1"), (2, 3, "02"), (4, 17, z(cnpj, 14)), (18, 38, " " * 21),
                (39, 63, a("SN%d" % i, 25)), (64, 73, z(s, 10)), (74, 86, " " * 13), (87, 88, mot),
                (89, 106, " " * 18), (107, 108, "14"), (109, 110, z(cod, 2)), (111, 116, hoje.strftime("%d%m%y")),
                (117, 126, a("DOC%d" % i, 10)), (127, 146, " " * 20), (147, 152, venc.strftime("%d%m%y")),
                (153, 165, z(valor, 13)), (166, 175, " " * 10),
                (176, 181, hoje.strftime("%d%m%y") if pago else "000000"), (182, 188, z(250, 7)),
                (189, 201, z(0, 13)), (202, 214, " " * 13), (215, 227, z(0, 13)), (228, 240, z(0, 13)),
                (241, 253, z(0, 13)), (254, 266, z(pago, 13)), (267, 279, z(50 if pago else 0, 13)),
                (280, 292, z(0, 13)), (293, 293, " "), (294, 299, hoje.strftime("%d%m%y") if pago else "000000"),
                (300, 394, " " * 95), (395, 400, z(len(linhas) + 1, 6))], 400))
        else:
            if mot != "00":
                mot_cod, mot_txt = [mot], [motivo_sicob(tipo, int(mot))]
            n = len(linhas) - 1
            linhas.append(monta(cabeca_240("104", n, "T", z(cod, 2)) + [
                (18, 46, " " * 29), (47, 56, z(s, 10)), (57, 58, "  "), (59, 69, a("SN%d" % i, 11)),
                (70, 73, " " * 4), (74, 81, venc.strftime("%d%m%Y")), (82, 96, z(valor, 15)), (97, 105, " " * 9),
                (106, 130, a("DOC%d" % i, 25)), (131, 198, " " * 68), (199, 213, z(250, 15)), (214, 215, mot),
                (216, 240, " " * 25)], 240))
            linhas.append(monta(cabeca_240("104", n + 1, "U", z(cod, 2)) + [
                (18, 32, z(50 if pago else 0, 15)), (33, 47, z(0, 15)), (48, 62, z(0, 15)), (63, 77, z(0, 15)),
                (78, 92, z(pago, 15)), (93, 107, z(0, 15)), (108, 122, z(0, 15)), (123, 137, z(0, 15)),
                (138, 145, hoje.strftime("%d%m%Y")), (146, 153, hoje.strftime("%d%m%Y") if pago else "0" * 8),
                (154, 240, " " * 87)], 240))
        esperado.append({
            "tipo": tipo, "codigo": z(cod, 2), "descricao": descricao_lida(layout, cod), "motivos": mot_cod,
            "descricoes": mot_txt, "nosso_numero": s, "valor": "%d.%02d" % (valor // 100, valor % 100),
            "pago": "%d.%02d" % (pago // 100, pago % 100), "vencimento": venc.isoformat(), "documento": "DOC%d" % i,
            "pagamento": cod in PAGAMENTOS[layout], "liquidacao": ""})
    if layout == "400":
        linhas.append("9" + "2" + "01" + "104" + " " * 387 + z(len(linhas) + 1, 6))
    else:
        linhas.append("104" + "0001" + "5" + " " * 9 + z(len(linhas), 6) + " " * 217)
        linhas.append("104" + "9999" + "9" + " " * 9 + "000001" + z(len(linhas) + 1, 6) + "0" * 6 + " " * 205)
    return linhas, esperado


def main(args):
    principal(args, lambda ced, t, d: boleto_sicob(ced, t),
              lambda layout, d: registros_400(d) if layout == "400" else registros_240(d), retorno)
