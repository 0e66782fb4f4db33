#include "search/pinyin_tables.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

namespace kitbay {
namespace {

struct Polyphone {
    wchar_t character;
    std::wstring_view readings;
};

// A run of consecutive number forms in row 0xA2, counting from 1.
struct NumberRun {
    unsigned char firstTrail;
    int count;
};

constexpr unsigned char kFirstLead = 0x81;
constexpr unsigned char kFirstTrail = 0x40;
constexpr size_t kLeadCount = 126;
constexpr size_t kTrailCount = 191;

// clang-format off

// kPinyinIndexTable holds positions in this list, counted from 1: regenerate it after a change.
constexpr std::wstring_view kSyllableList[] = {
    L"A", L"AI", L"AN", L"ANG", L"AO", L"BA", L"BAI", L"BAN", L"BANG", L"BAO", L"BEI", L"BEN",
    L"BENG", L"BI", L"BIAN", L"BIAO", L"BIE", L"BIN", L"BING", L"BO", L"BU", L"CA", L"CAI", L"CAN",
    L"CANG", L"CAO", L"CE", L"CENG", L"CHA", L"CHAI", L"CHAN", L"CHANG", L"CHAO", L"CHE", L"CHEN",
    L"CHENG", L"CHI", L"CHONG", L"CHOU", L"CHU", L"CHUAI", L"CHUAN", L"CHUANG", L"CHUI", L"CHUN",
    L"CHUO", L"CI", L"CONG", L"COU", L"CU", L"CUAN", L"CUI", L"CUN", L"CUO", L"DA", L"DAI", L"DAN",
    L"DANG", L"DAO", L"DE", L"DENG", L"DI", L"DIAN", L"DIAO", L"DIE", L"DING", L"DIU", L"DONG",
    L"DOU", L"DU", L"DUAN", L"DUI", L"DUN", L"DUO", L"E", L"EN", L"ER", L"FA", L"FAN", L"FANG",
    L"FEI", L"FEN", L"FENG", L"FU", L"FOU", L"GA", L"GAI", L"GAN", L"GANG", L"GAO", L"GE", L"JI",
    L"GEN", L"GENG", L"GONG", L"GOU", L"GU", L"GUA", L"GUAI", L"GUAN", L"GUANG", L"GUI", L"GUN",
    L"GUO", L"HA", L"HAI", L"HAN", L"HANG", L"HAO", L"HE", L"HEI", L"HEN", L"HENG", L"HONG", L"HOU",
    L"HU", L"HUA", L"HUAI", L"HUAN", L"HUANG", L"HUI", L"HUN", L"HUO", L"JIA", L"JIAN", L"JIANG",
    L"QIAO", L"JIAO", L"JIE", L"JIN", L"JING", L"JIONG", L"JIU", L"JU", L"JUAN", L"JUE", L"JUN",
    L"KA", L"KAI", L"KAN", L"KANG", L"KAO", L"KE", L"KEN", L"KENG", L"KONG", L"KOU", L"KU", L"KUA",
    L"KUAI", L"KUAN", L"KUANG", L"KUI", L"KUN", L"KUO", L"LA", L"LAI", L"LAN", L"LANG", L"LAO",
    L"LE", L"LEI", L"LENG", L"LI", L"LIA", L"LIAN", L"LIANG", L"LIAO", L"LIE", L"LIN", L"LING",
    L"LIU", L"LONG", L"LOU", L"LU", L"LUAN", L"LUE", L"LUN", L"LUO", L"MA", L"MAI", L"MAN", L"MANG",
    L"MAO", L"ME", L"MEI", L"MEN", L"MENG", L"MI", L"MIAN", L"MIAO", L"MIE", L"MIN", L"MING",
    L"MIU", L"MO", L"MOU", L"MU", L"NA", L"NAI", L"NAN", L"NANG", L"NAO", L"NE", L"NEI", L"NEN",
    L"NENG", L"NI", L"NIAN", L"NIANG", L"NIAO", L"NIE", L"NIN", L"NING", L"NIU", L"NONG", L"NU",
    L"NUAN", L"NUE", L"YAO", L"NUO", L"O", L"OU", L"PA", L"PAI", L"PAN", L"PANG", L"PAO", L"PEI",
    L"PEN", L"PENG", L"PI", L"PIAN", L"PIAO", L"PIE", L"PIN", L"PING", L"PO", L"POU", L"PU", L"QI",
    L"QIA", L"QIAN", L"QIANG", L"QIE", L"QIN", L"QING", L"QIONG", L"QIU", L"QU", L"QUAN", L"QUE",
    L"QUN", L"RAN", L"RANG", L"RAO", L"RE", L"REN", L"RENG", L"RI", L"RONG", L"ROU", L"RU", L"RUAN",
    L"RUI", L"RUN", L"RUO", L"SA", L"SAI", L"SAN", L"SANG", L"SAO", L"SE", L"SEN", L"SENG", L"SHA",
    L"SHAI", L"SHAN", L"SHANG", L"SHAO", L"SHE", L"SHEN", L"SHENG", L"SHI", L"SHOU", L"SHU",
    L"SHUA", L"SHUAI", L"SHUAN", L"SHUANG", L"SHUI", L"SHUN", L"SHUO", L"SI", L"SONG", L"SOU",
    L"SU", L"SUAN", L"SUI", L"SUN", L"SUO", L"TA", L"TAI", L"TAN", L"TANG", L"TAO", L"TE", L"TENG",
    L"TI", L"TIAN", L"TIAO", L"TIE", L"TING", L"TONG", L"TOU", L"TU", L"TUAN", L"TUI", L"TUN",
    L"TUO", L"WA", L"WAI", L"WAN", L"WANG", L"WEI", L"WEN", L"WENG", L"WO", L"WU", L"XI", L"XIA",
    L"XIAN", L"XIANG", L"XIAO", L"XIE", L"XIN", L"XING", L"XIONG", L"XIU", L"XU", L"XUAN", L"XUE",
    L"XUN", L"YA", L"YAN", L"YANG", L"YE", L"YI", L"YIN", L"YING", L"YO", L"YONG", L"YOU", L"YU",
    L"YUAN", L"YUE", L"YUN", L"ZA", L"ZAI", L"ZAN", L"ZANG", L"ZAO", L"ZE", L"ZEI", L"ZEN", L"ZENG",
    L"ZHA", L"ZHAI", L"ZHAN", L"ZHANG", L"ZHAO", L"ZHE", L"ZHEN", L"ZHENG", L"ZHI", L"ZHONG",
    L"ZHOU", L"ZHU", L"ZHUA", L"ZHUAI", L"ZHUAN", L"ZHUANG", L"ZHUI", L"ZHUN", L"ZHUO", L"ZI",
    L"ZONG", L"ZOU", L"ZU", L"ZUAN", L"ZUI", L"ZUN", L"ZUO", L"", L"EI", L"M", L"N", L"DIA", L"CEN",
    L"NOU", L"JV", L"QV", L"XV", L"LV", L"NV",
};

constexpr std::uint16_t kPinyinIndexTable[kLeadCount][kTrailCount] = {
#include "search/pinyin_index_table.inc"
};

constexpr Polyphone kPolyphoneTable[] = {
    {L'丁', L"DING ZHENG"}, {L'万', L"MO WAN"}, {L'且', L"JU QIE"}, {L'么', L"MA ME"},
    {L'乐', L"LE YUE"}, {L'乘', L"CHENG SHENG"}, {L'乜', L"MIE NIE"}, {L'乾', L"GAN QIAN"},
    {L'了', L"LE LIAO"}, {L'亡', L"WANG WU"}, {L'亲', L"QIN QING"}, {L'什', L"SHEN SHI"},
    {L'仇', L"CHOU QIU"}, {L'仔', L"ZAI ZI"}, {L'仡', L"GE YI"}, {L'价', L"JIA JIE"},
    {L'会', L"HUI KUAI"}, {L'传', L"CHUAN ZHUAN"}, {L'伯', L"BAI BO"}, {L'伺', L"CI SI"},
    {L'似', L"SHI SI"}, {L'伽', L"GA JIA QIA QIE"}, {L'佚', L"DIE YI"}, {L'佛', L"FO FU"},
    {L'佴', L"ER NAI"}, {L'佼', L"JIA JIAO"}, {L'侗', L"DONG TONG"}, {L'侥', L"JIA JIAO YAO"},
    {L'侧', L"CE ZE ZHAI"}, {L'便', L"BIAN PIAN"}, {L'俊', L"JUAN JUN"}, {L'俞', L"SHU YU"},
    {L'俟', L"QI SI"}, {L'俩', L"LIA LIANG"}, {L'倘', L"CHANG TANG"}, {L'偻', L"LOU LV"},
    {L'六', L"LIU LU"}, {L'其', L"JI QI"}, {L'兹', L"CI ZI"}, {L'冒', L"MAO MO"},
    {L'冯', L"FENG PING"}, {L'凹', L"AO WA"}, {L'凿', L"ZAO ZUO"}, {L'划', L"HUA HUAI"},
    {L'刨', L"BAO PAO"}, {L'券', L"QUAN XUAN"}, {L'刹', L"CHA SHA"}, {L'削', L"XIAO XUE"},
    {L'剡', L"SHAN YAN"}, {L'剥', L"BAO BO"}, {L'剿', L"CHAO JIA JIAO"}, {L'努', L"NAO NU"},
    {L'劲', L"JIN JING"}, {L'勒', L"LE LEI"}, {L'勺', L"BIAO SHAO"}, {L'匙', L"CHI SHI"},
    {L'匹', L"PI YA"}, {L'区', L"OU QU"}, {L'卒', L"CU ZU"}, {L'单', L"CHAN DAN SHAN"},
    {L'南', L"NA NAN"}, {L'卜', L"BO BU"}, {L'卡', L"KA QIA"}, {L'厂', L"AN CHANG"},
    {L'厕', L"CE SI"}, {L'厦', L"SHA XIA"}, {L'参', L"CAN CEN SHEN"}, {L'句', L"GOU JU"},
    {L'叨', L"DAO TAO"}, {L'召', L"SHAO ZHAO"}, {L'叶', L"XIE YE"}, {L'吁', L"XU YU"},
    {L'合', L"GE HE"}, {L'吓', L"HE XIA"}, {L'吡', L"BI PI"}, {L'否', L"FOU PI"},
    {L'吭', L"HANG KENG"}, {L'吱', L"ZHI ZI"}, {L'呆', L"AI DAI"}, {L'呐', L"NA NE"},
    {L'呔', L"DAI TAI"}, {L'呗', L"BAI BEI"}, {L'员', L"YUAN YUN"}, {L'呢', L"NA NE NI"},
    {L'呱', L"GU GUA"}, {L'呲', L"CI ZI"}, {L'呵', L"A HE"}, {L'咀', L"JU ZUI"},
    {L'咋', L"ZA ZE ZHA"}, {L'和', L"HE HU HUO"}, {L'咖', L"GA KA"}, {L'咯', L"GE KA LO LUO"},
    {L'咱', L"ZA ZAN"}, {L'咳', L"HAI KE"}, {L'咽', L"YAN YE"}, {L'哗', L"HUA YE"},
    {L'哦', L"E O WO"}, {L'哼', L"HENG HNG"}, {L'唔', L"N NG WU"}, {L'唬', L"HU XIA"},
    {L'啁', L"ZHAO ZHOU"}, {L'啜', L"CHUAI CHUO"}, {L'喋', L"DIE ZHA"}, {L'喏', L"NUO RE"},
    {L'喔', L"O WO"}, {L'嗟', L"JIE JUE"}, {L'嗨', L"HAI HEI"}, {L'嗯', L"N NG"},
    {L'嘿', L"HAI HEI MO"}, {L'噌', L"CENG CHENG"}, {L'嚣', L"AO XIAO"}, {L'圈', L"JUAN QUAN"},
    {L'圩', L"WEI XU"}, {L'地', L"DE DI"}, {L'圻', L"QI YIN"}, {L'均', L"JUN YUN"},
    {L'坏', L"HUAI PI"}, {L'坻', L"CHI DI"}, {L'垌', L"DONG TONG"}, {L'埋', L"MAI MAN"},
    {L'埔', L"BU PU"}, {L'埤', L"BEI BI PI"}, {L'堆', L"DUI ZUI"}, {L'堕', L"DUO HUI"},
    {L'堡', L"BAO BU PU"}, {L'塔', L"DA TA"}, {L'塞', L"SAI SE"}, {L'壳', L"KE QIAO"},
    {L'大', L"DA DAI"}, {L'夯', L"BEN HANG"}, {L'夹', L"GA JIA"}, {L'奇', L"JI QI"},
    {L'契', L"QI XIE"}, {L'奘', L"ZANG ZHUANG"}, {L'姥', L"LAO MU"}, {L'娜', L"NA NUO"},
    {L'娩', L"MIAN WAN"}, {L'孛', L"BEI BO"}, {L'孱', L"CAN CHAN"}, {L'家', L"JIA JIE"},
    {L'宿', L"SU XIU"}, {L'寻', L"XIN XUN"}, {L'将', L"JIANG QIANG"}, {L'尉', L"WEI YU"},
    {L'尢', L"WANG YOU"}, {L'尺', L"CHE CHI"}, {L'尾', L"WEI YI"}, {L'屯', L"TUN ZHUN"},
    {L'屹', L"GE YI"}, {L'广', L"AN GUANG"}, {L'底', L"DE DI"}, {L'度', L"DU DUO"},
    {L'弄', L"LONG NONG"}, {L'弹', L"DAN TAN"}, {L'强', L"JIANG QIANG"}, {L'彷', L"FANG PANG"},
    {L'徊', L"HUAI HUI"}, {L'得', L"DE DEI"}, {L'思', L"SAI SI"}, {L'恁', L"NEN NIN"},
    {L'恫', L"DONG TONG"}, {L'恶', L"E WU"}, {L'悝', L"KUI LI"}, {L'戌', L"QU XU"},
    {L'戏', L"HU XI"}, {L'扁', L"BIAN PIAN"}, {L'扎', L"ZA ZHA"}, {L'扒', L"BA PA"},
    {L'扛', L"GANG KANG"}, {L'扳', L"BAN PAN"}, {L'折', L"SHE ZHE"}, {L'抹', L"MA MO"},
    {L'拂', L"BI FU"}, {L'拆', L"CA CHAI"}, {L'拓', L"TA TUO"}, {L'拗', L"AO NIU"},
    {L'拚', L"PAN PIN"}, {L'择', L"ZE ZHAI"}, {L'括', L"GUA KUO"}, {L'拽', L"YE ZHUAI"},
    {L'提', L"DI TI"}, {L'搅', L"JIA JIAO"}, {L'摩', L"MA MO"}, {L'撮', L"CUO ZUO"},
    {L'攒', L"CUAN ZAN"}, {L'敦', L"DUI DUN"}, {L'数', L"SHU SHUO"}, {L'於', L"WU YU"},
    {L'无', L"MO WU"}, {L'暴', L"BAO PU"}, {L'曝', L"BAO PU"}, {L'曳', L"YE ZHUAI"},
    {L'曾', L"CENG ZENG"}, {L'朝', L"CHAO ZHAO"}, {L'期', L"JI QI"}, {L'术', L"SHU ZHU"},
    {L'朴', L"PIAO PO PU"}, {L'杉', L"SHA SHAN"}, {L'杓', L"BIAO SHAO"}, {L'枞', L"CONG ZONG"},
    {L'枸', L"GOU JU"}, {L'柁', L"DUO TUO"}, {L'柏', L"BAI BO"}, {L'柜', L"GUI JU"},
    {L'柞', L"ZHA ZUO"}, {L'栅', L"SHAN ZHA"}, {L'核', L"HE HU"}, {L'桔', L"JIE JU"},
    {L'桧', L"GUI HUI"}, {L'梢', L"SAO SHAO"}, {L'棱', L"LENG LING"}, {L'椎', L"CHUI ZHUI"},
    {L'椹', L"SHEN ZHEN"}, {L'楂', L"CHA ZHA"}, {L'楷', L"JIE KAI"}, {L'槛', L"JIAN KAN"},
    {L'槟', L"BIN BING"}, {L'模', L"MO MU"}, {L'橙', L"CHEN CHENG"}, {L'殖', L"SHI ZHI"},
    {L'殷', L"YAN YIN"}, {L'氏', L"SHI ZHI"}, {L'氓', L"MANG MENG"}, {L'汤', L"SHANG TANG"},
    {L'沈', L"CHEN SHEN"}, {L'沌', L"DUN ZHUAN"}, {L'沓', L"DA TA"}, {L'没', L"MEI MO"},
    {L'泊', L"BO PO"}, {L'泌', L"BI MI"}, {L'泷', L"LONG SHUANG"}, {L'泺', L"LUO PO"},
    {L'洗', L"XI XIAN"}, {L'派', L"PA PAI"}, {L'浅', L"JIAN QIAN"}, {L'浍', L"HUI KUAI"},
    {L'浒', L"HU XU"}, {L'浚', L"JUN XUN"}, {L'涌', L"CHONG YONG"}, {L'涡', L"GUO WO"},
    {L'渑', L"MIAN SHENG"}, {L'湫', L"JIA JIAO QIU"}, {L'溃', L"HUI KUI"}, {L'溺', L"NI NIAO"},
    {L'漯', L"LUO TA"}, {L'潦', L"LAO LIAO"}, {L'澄', L"CHENG DENG"}, {L'瀑', L"BAO PU"},
    {L'炅', L"GUI JIONG"}, {L'炔', L"GUI QUE"}, {L'炮', L"BAO PAO"}, {L'烙', L"LAO LUO"},
    {L'烟', L"YAN YIN"}, {L'焘', L"DAO TAO"}, {L'焯', L"CHAO ZHUO"}, {L'熟', L"SHOU SHU"},
    {L'熨', L"YU YUN"}, {L'爪', L"ZHAO ZHUA"}, {L'牟', L"MOU MU"}, {L'狡', L"JIA JIAO"},
    {L'率', L"LV SHUAI"}, {L'畜', L"CHU XU"}, {L'番', L"FAN PAN"}, {L'百', L"BAI BO"},
    {L'的', L"DE DI"}, {L'皎', L"JIA JIAO"}, {L'盖', L"GAI GE"}, {L'盛', L"CHENG SHENG"},
    {L'盟', L"MENG MING"}, {L'省', L"SHENG XING"}, {L'着', L"ZHAO ZHE ZHUO"}, {L'瞧', L"QIAO YA"},
    {L'瞿', L"JU QU"}, {L'矜', L"GUAN JIN QIN"}, {L'矫', L"JIA JIAO"}, {L'石', L"DAN SHI"},
    {L'砌', L"QI QIE"}, {L'硌', L"GE LUO"}, {L'碌', L"LIU LU"}, {L'磅', L"BANG PANG"},
    {L'祢', L"MI NI"}, {L'祭', L"JI ZHAI"}, {L'禅', L"CHAN SHAN"}, {L'种', L"CHONG ZHONG"},
    {L'秘', L"BI LIN MI"}, {L'秤', L"CHEN CHENG"}, {L'称', L"CHEN CHENG"}, {L'稽', L"JI QI"},
    {L'粘', L"NIAN ZHAN"}, {L'粥', L"YU ZHOU"}, {L'系', L"JI XI"}, {L'红', L"GONG HONG"},
    {L'纤', L"QIAN XIAN"}, {L'纥', L"GE HE"}, {L'约', L"YAO YUE"}, {L'纶', L"GUAN LUN"},
    {L'给', L"GEI JI"}, {L'络', L"LAO LUO"}, {L'绞', L"JIA JIAO"}, {L'绨', L"DI TI"},
    {L'绰', L"CHAO CHUO"}, {L'综', L"ZENG ZONG"}, {L'绿', L"LU LV"}, {L'缉', L"JI QI"},
    {L'缩', L"SU SUO"}, {L'缴', L"JIA JIAO ZHUO"}, {L'翟', L"DI ZHAI"}, {L'耙', L"BA PA"},
    {L'肋', L"LE LEI"}, {L'育', L"YO YU"}, {L'胖', L"PAN PANG"}, {L'胳', L"GA GE"},
    {L'脉', L"MAI MO"}, {L'脚', L"JIA JIAO JUE"}, {L'脯', L"FU PU"}, {L'腊', L"LA XI"},
    {L'腌', L"A YAN"}, {L'膀', L"BANG PANG"}, {L'臂', L"BEI BI"}, {L'臭', L"CHOU XIU"},
    {L'般', L"BAN BO PAN"}, {L'舵', L"DUO TUO"}, {L'色', L"SE SHAI"}, {L'艾', L"AI YI"},
    {L'芒', L"MANG WANG"}, {L'芥', L"GAI JIE"}, {L'芫', L"YAN YUAN"}, {L'若', L"RE RUO"},
    {L'苹', L"PIN PING"}, {L'茄', L"JIA QIE"}, {L'荠', L"JI QI"}, {L'荤', L"HUN XUN"},
    {L'荥', L"XING YING"}, {L'莎', L"SHA SUO"}, {L'落', L"LA LAO LUO"}, {L'蔓', L"MAN WAN"},
    {L'蔚', L"WEI YU"}, {L'蕉', L"JIAO QIAO"}, {L'薄', L"BAO BO"}, {L'藉', L"JI JIE"},
    {L'藏', L"CANG ZANG"}, {L'血', L"XIE XUE"}, {L'行', L"HANG HENG XING"}, {L'衰', L"CUI SHUAI"},
    {L'袷', L"JIA QIA"}, {L'裨', L"BI PI"}, {L'裳', L"CHANG SHANG"}, {L'褚', L"CHU ZHU"},
    {L'褪', L"TUI TUN"}, {L'覃', L"QIN TAN"}, {L'见', L"JIAN XIAN"}, {L'觉', L"JIAO JUE"},
    {L'角', L"JIA JIAO JUE"}, {L'觜', L"ZI ZUI"}, {L'解', L"JIE XIE"}, {L'识', L"SHI ZHI"},
    {L'诘', L"JI JIE"}, {L'说', L"SHUI SHUO YUE"}, {L'读', L"DOU DU"}, {L'谁', L"SHEI SHUI"},
    {L'调', L"DIAO TIAO"}, {L'谜', L"MEI MI"}, {L'谷', L"GU YU"}, {L'豁', L"HUA HUO"},
    {L'貉', L"HAO HE MO"}, {L'贲', L"BEN BI"}, {L'贾', L"GU JIA"}, {L'赚', L"ZHUAN ZUAN"},
    {L'趄', L"JU QIE"}, {L'趵', L"BAO BO"}, {L'踮', L"DIAN DIE"}, {L'蹊', L"QI XI"},
    {L'蹲', L"CUN DUN"}, {L'车', L"CHE JU"}, {L'轧', L"GA YA ZHA"}, {L'转', L"ZHUAI ZHUAN"},
    {L'辟', L"BI PI"}, {L'还', L"HAI HUAN"}, {L'这', L"ZHE ZHEI"}, {L'迫', L"PAI PO"},
    {L'适', L"KUO SHI"}, {L'遗', L"WEI YI"}, {L'那', L"NA NEI"}, {L'邪', L"XIE YE"},
    {L'郇', L"HUAN XUN"}, {L'都', L"DOU DU"}, {L'酿', L"NIAN NIANG"}, {L'重', L"CHONG ZHONG"},
    {L'钥', L"YAO YUE"}, {L'钯', L"BA PA"}, {L'钿', L"DIAN TIAN"}, {L'铅', L"QIAN YAN"},
    {L'铊', L"TA TUO"}, {L'长', L"CHANG ZHANG"}, {L'阽', L"DIAN YAN"}, {L'阿', L"A E"},
    {L'陂', L"BEI PI PO"}, {L'陆', L"LIU LU"}, {L'降', L"JIANG XIANG"}, {L'陶', L"TAO YAO"},
    {L'隹', L"CUI ZHUI"}, {L'隽', L"JUAN JUN"}, {L'雀', L"QIAO QUE"}, {L'露', L"LOU LU"},
    {L'靓', L"JING LIANG"}, {L'革', L"GE JI"}, {L'鞘', L"QIAO SHAO"}, {L'顿', L"DU DUN"},
    {L'颈', L"GENG JING"}, {L'颤', L"CHAN ZHAN"}, {L'食', L"SHI SI"}, {L'饧', L"TANG XING"},
    {L'饺', L"JIA JIAO"}, {L'魄', L"BO PO TUO"}, {L'鸟', L"DIAO NIAO"}, {L'齐', L"JI QI"},
    {L'龈', L"KEN YIN"}, {L'龟', L"GUI JUN QIU"},
};

// clang-format on

constexpr NumberRun kNumberSymbolTable[] = {
    {0xA1, 10},  // ⅰ to ⅹ
    {0xB1, 20},  // ⒈ to ⒛
    {0xC5, 20},  // ⑴ to ⒇
    {0xD9, 10},  // ① to ⑩
    {0xE5, 10},  // ㈠ to ㈩
    {0xF1, 12},  // Ⅰ to Ⅻ
};

static_assert(std::size(kSyllableList) == 405);
static_assert(std::size(kPolyphoneTable) == 418);
static_assert(std::ranges::is_sorted(kPolyphoneTable, {}, &Polyphone::character));

}  // namespace

std::wstring_view SyllableOf(unsigned char lead, unsigned char trail) {
    const size_t row = lead - kFirstLead;
    const size_t column = trail - kFirstTrail;
    if (row >= kLeadCount || column >= kTrailCount) {
        return {};
    }
    const std::uint16_t number = kPinyinIndexTable[row][column];
    return number == 0 ? std::wstring_view() : kSyllableList[number - 1];
}

std::wstring_view PolyphoneReadingsOf(wchar_t character) {
    const auto* entry =
        std::ranges::lower_bound(kPolyphoneTable, character, {}, &Polyphone::character);
    if (entry == std::end(kPolyphoneTable) || entry->character != character) {
        return {};
    }
    return entry->readings;
}

std::wstring NumberSymbolOf(unsigned char trail) {
    for (const NumberRun& run : kNumberSymbolTable) {
        const int value = trail - run.firstTrail + 1;
        if (value >= 1 && value <= run.count) {
            return std::to_wstring(value);
        }
    }
    return {};
}

}  // namespace kitbay
